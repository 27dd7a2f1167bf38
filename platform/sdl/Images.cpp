#include "platform/sdl/Images.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <csetjmp>
#include <cstdio>  // before libjpeg's header, which needs it
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace sdl {
namespace {

constexpr int kLongestFetchedSide = 2048;

// A progressive JPEG comes in scans, each adding detail to the whole picture; a real one has a few dozen at
// most. A file may repeat one a quarter of a million times, each costing as much as the first.
constexpr int kMostJpegScans = 100;

// libjpeg reports a fault by calling back, and expects the call not to return.
struct JpegFault {
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

[[noreturn]] void leaveJpeg(j_common_ptr jpeg) {
    std::longjmp(reinterpret_cast<JpegFault*>(jpeg->err)->back, 1);  // NOLINT: libjpeg's own way out
}

// Called by libjpeg for each row that it reads, of each scan.
struct JpegWatch {
    jpeg_progress_mgr manager;
    const std::stop_token* stop;
};

void watchJpeg(j_common_ptr jpeg) {
    const auto& decompressing = *reinterpret_cast<j_decompress_ptr>(jpeg);
    const bool stopped = reinterpret_cast<const JpegWatch*>(jpeg->progress)->stop->stop_requested();
    if (stopped || decompressing.input_scan_number > kMostJpegScans) leaveJpeg(jpeg);
}

// A fetched JPEG, read as it is unpacked: its header, then its scans, into the rows of a surface of the size
// that its header gives. libjpeg's faults jump back out of it, so nothing that it calls owns anything.
class JpegReader {
public:
    JpegReader(std::string_view bytes, const std::stop_token& stop) : watch_{{}, &stop} {
        jpeg_.err = jpeg_std_error(&fault_.manager);
        fault_.manager.error_exit = leaveJpeg;
        fault_.manager.output_message = [](j_common_ptr) {};
        watch_.manager.progress_monitor = watchJpeg;
        created_ = run([&] {
            jpeg_create_decompress(&jpeg_);
            jpeg_.progress = &watch_.manager;
            jpeg_mem_src(&jpeg_, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        });
    }
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;
    ~JpegReader() {
        if (created_) jpeg_destroy_decompress(&jpeg_);
    }

    // The size that the header says, fill bytes and all.
    std::optional<SDL_Point> size() {
        const bool read = created_ && run([&] { jpeg_read_header(&jpeg_, TRUE); });
        if (!read) return std::nullopt;
        return SDL_Point{static_cast<int>(jpeg_.image_width), static_cast<int>(jpeg_.image_height)};
    }

    bool unpack(SDL_Surface& surface) {
        return run([&] {
            jpeg_.out_color_space = JCS_EXT_RGBA;
            jpeg_start_decompress(&jpeg_);
            while (jpeg_.output_scanline < jpeg_.output_height) {
                JSAMPROW row = static_cast<Uint8*>(surface.pixels) +
                               std::ptrdiff_t{surface.pitch} * static_cast<int>(jpeg_.output_scanline);
                jpeg_read_scanlines(&jpeg_, &row, 1);
            }
        });
    }

private:
    template <class Step>
    bool run(const Step& step) {
        if (setjmp(fault_.back) != 0) return false;  // NOLINT: see leaveJpeg
        step();
        return true;
    }

    jpeg_decompress_struct jpeg_{};
    JpegFault fault_{};
    JpegWatch watch_;
    bool created_ = false;
};

Uint8 premultiplied(Uint8 channel, unsigned alpha) {
    return static_cast<Uint8>((channel * alpha + 127) / 255);
}

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

// The longest side of a picture of the content, as the library lets it be counted: what a texture may be.
constexpr int kLongestContentSide = 8192;

// What libpng may keep of a PNG's ancillary chunks, beyond those passed over: a file may hold thousands,
// and libpng copies all that it keeps each time it keeps one more.
constexpr int kMostPngChunksKept = 32;

// The most that libpng may set aside at once, for a chunk or for what one inflates to: far above a row of
// the widest picture, 64 KB at 8192 pixels of 16-bit RGBA. With the chunks it keeps, that bounds the whole.
constexpr png_alloc_size_t kLargestPngAllocation = png_alloc_size_t{1} << 20U;

// libpng reads the compressed pixels this many bytes at a time, and they inflate to at most a thousand
// times as much: a few milliseconds of work between two looks at the stop and the clock.
constexpr std::size_t kPngReadSize = 4096;

// The most that a chunk of each kind may hold where the format fixes it; any other may hold what is left of
// the file, which libpng reads through a bound of its own. A chunk's length is never above 2^31 - 1.
constexpr std::uint32_t kLongestPngChunk = 0x7fff'ffff;
constexpr std::array<std::pair<std::string_view, std::uint32_t>, 14> kPngChunkSizes{{
    {"IHDR", 13},
    {"PLTE", 3 * 256},
    {"tRNS", 256},
    {"IEND", 0},
    {"gAMA", 4},
    {"cHRM", 32},
    {"sRGB", 1},
    {"sBIT", 4},
    {"bKGD", 6},
    {"hIST", 2 * 256},
    {"pHYs", 9},
    {"oFFs", 9},
    {"tIME", 7},
    {"sTER", 1},
}};

std::uint32_t mostInPngChunk(std::string_view kind) {
    const auto* found =
        std::ranges::find(kPngChunkSizes, kind, &std::pair<std::string_view, std::uint32_t>::first);
    return found == kPngChunkSizes.end() ? kLongestPngChunk : found->second;
}

std::uint32_t bigEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (const unsigned char byte : bytes.substr(at, 4)) value = value << 8U | byte;
    return value;
}

// A chunk's kind for a message: four letters, or what stands in their place.
std::string kindText(std::string_view kind) {
    std::string text(kind);
    for (char& letter : text) {
        if (!std::isalpha(static_cast<unsigned char>(letter))) letter = '?';
    }
    return text;
}

// Why a PNG's chunks can't be read as they say they are, if they can't. libpng takes a chunk's length at its
// word and sets aside that much before it finds that the file ends, so each length is checked against what
// is left of the file and against what its kind may hold before libpng reads any of it.
std::optional<std::string> chunkFault(std::string_view bytes) {
    if (!bytes.starts_with(kPngSignature)) return "is not a PNG";
    constexpr std::size_t kFraming = 12;  // the length, the kind and the checksum
    for (std::size_t at = kPngSignature.size();;) {
        if (bytes.size() - at < kFraming) return "ends before its last chunk";
        const std::uint32_t length = bigEndian32(bytes, at);
        const std::string_view kind = bytes.substr(at + 4, 4);
        const std::size_t left = bytes.size() - at - kFraming;
        if (length > left) {
            return "has a " + kindText(kind) + " chunk that says it holds " + std::to_string(length) +
                   " bytes, with " + std::to_string(left) + " left in the file";
        }
        if (length > mostInPngChunk(kind)) {
            return "has a " + kindText(kind) + " chunk of " + std::to_string(length) +
                   " bytes, more than one may hold (" + std::to_string(mostInPngChunk(kind)) + ")";
        }
        if (kind == "IEND") return std::nullopt;
        at += kFraming + length;
    }
}

// libpng reads through this, which stops it, by jumping back out of it, once the picture is no longer wanted
// or has taken too long.
struct PngSource {
    std::string_view bytes;
    std::size_t at = 0;
    std::stop_token stop;
    std::chrono::steady_clock::time_point deadline;
    std::string late;  // what a picture that takes too long is told
};

void readPng(png_structp png, png_bytep into, std::size_t count) {
    auto& source = *static_cast<PngSource*>(png_get_io_ptr(png));
    if (source.stop.stop_requested()) png_error(png, "stopped");
    if (std::chrono::steady_clock::now() > source.deadline) png_error(png, source.late.c_str());
    if (count > source.bytes.size() - source.at) png_error(png, "the file ends early");
    std::memcpy(into, source.bytes.data() + source.at, count);
    source.at += count;
}

// Each of libpng's allocations, refused past the bound: a refused chunk is passed over.
png_voidp allocateForPng(png_structp /*png*/, png_alloc_size_t size) {
    return size > kLargestPngAllocation ? nullptr : std::malloc(size);  // NOLINT: libpng frees it
}

void freeForPng(png_structp /*png*/, png_voidp memory) {
    std::free(memory);  // NOLINT: see allocateForPng
}

[[noreturn]] void leavePng(png_structp png, png_const_charp message) {
    static_cast<std::string*>(png_get_error_ptr(png))->assign(message);
    png_longjmp(png, 1);
}

// A PNG, read as it is unpacked: its header, then its rows. It costs its pixels and no more: the chunks that
// carry text or a colour profile are passed over unread, and libpng keeps a few of the others, each of a
// bounded size. The chunks' lengths must have been checked first, with chunkFault().
class PngReader {
public:
    PngReader(std::string_view bytes, int longestSide, std::chrono::steady_clock::duration longest,
              std::stop_token stop)
        : source_{bytes, 0, std::move(stop), std::chrono::steady_clock::now() + longest,
                  "took more than " +
                      std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(longest).count()) +
                      " ms to unpack"} {
        png_ = png_create_read_struct_2(
            PNG_LIBPNG_VER_STRING, &fault_, leavePng, [](png_structp, png_const_charp) {}, nullptr,
            allocateForPng, freeForPng);
        info_ = png_ ? png_create_info_struct(png_) : nullptr;
        if (!info_) return;
        static constexpr png_byte kPassedOver[] = "tEXt\0zTXt\0iTXt\0iCCP";
        png_set_keep_unknown_chunks(png_, PNG_HANDLE_CHUNK_NEVER, kPassedOver, 4);
        png_set_chunk_cache_max(png_, kMostPngChunksKept);
        png_set_chunk_malloc_max(png_, kLargestPngAllocation);
        png_set_user_limits(png_, static_cast<png_uint_32>(longestSide),
                            static_cast<png_uint_32>(longestSide));
        png_set_compression_buffer_size(png_, kPngReadSize);
        png_set_read_fn(png_, &source_, readPng);
    }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;
    ~PngReader() { png_destroy_read_struct(&png_, &info_, nullptr); }

    // Why the last step failed.
    const std::string& fault() const { return fault_; }

    std::optional<SDL_Point> size() {
        const bool read = info_ && run([&] { png_read_info(png_, info_); });
        if (!read) return std::nullopt;
        return SDL_Point{static_cast<int>(png_get_image_width(png_, info_)),
                         static_cast<int>(png_get_image_height(png_, info_))};
    }

    // Into a surface of the size() in kPictureFormat, premultiplied if `darkened`. Most pictures of the
    // content bake to a palette whose entries carry their own transparency: premultiplying the palette is
    // free, and looking its colours up takes a fraction of what libpng's own expanding and a pass to
    // premultiply would.
    bool unpack(SDL_Surface& surface, bool darkened) {
        const bool indexed = png_get_color_type(png_, info_) == PNG_COLOR_TYPE_PALETTE &&
                             png_get_interlace_type(png_, info_) == PNG_INTERLACE_NONE;
        if (indexed) return unpackIndexed(surface, darkened);
        if (!unpackRgba(surface)) return false;
        if (darkened) premultiply(surface);
        return true;
    }

private:
    // Each pass of an interlaced picture goes over every row.
    bool unpackRgba(SDL_Surface& surface) {
        return run([&] {
            png_set_expand(png_);
            png_set_strip_16(png_);
            png_set_gray_to_rgb(png_);
            png_set_add_alpha(png_, 0xff, PNG_FILLER_AFTER);
            const int passes = png_set_interlace_handling(png_);
            png_read_update_info(png_, info_);
            if (png_get_rowbytes(png_, info_) != std::size_t{4} * png_get_image_width(png_, info_))
                png_error(png_, "not RGBA");
            for (int pass = 0; pass < passes; ++pass) {
                for (int y = 0; y < surface.h; ++y)
                    png_read_row(png_,
                                 static_cast<Uint8*>(surface.pixels) + std::ptrdiff_t{surface.pitch} * y,
                                 nullptr);
            }
            png_read_end(png_, nullptr);
        });
    }

    bool unpackIndexed(SDL_Surface& surface, bool darkened) {
        static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "the colours are packed for this byte order");
        std::array<Uint32, 256> colours{};  // an index past the palette's end is empty
        std::vector<png_byte> indices(static_cast<std::size_t>(surface.w));
        return run([&] {
            png_set_packing(png_);
            png_read_update_info(png_, info_);
            if (png_get_rowbytes(png_, info_) != indices.size()) png_error(png_, "not one byte a pixel");
            png_colorp palette = nullptr;
            int entries = 0;
            png_get_PLTE(png_, info_, &palette, &entries);
            png_bytep cover = nullptr;
            int covers = 0;
            png_get_tRNS(png_, info_, &cover, &covers, nullptr);
            for (int i = 0; i < std::min(entries, 256); ++i) {
                const unsigned alpha = i < covers ? cover[i] : 255U;
                png_color colour = palette[i];
                if (darkened) {
                    colour = {premultiplied(colour.red, alpha), premultiplied(colour.green, alpha),
                              premultiplied(colour.blue, alpha)};
                }
                colours.at(static_cast<std::size_t>(i)) = Uint32{colour.red} | Uint32{colour.green} << 8U |
                                                          Uint32{colour.blue} << 16U | alpha << 24U;
            }
            for (int y = 0; y < surface.h; ++y) {
                png_read_row(png_, indices.data(), nullptr);
                auto* to = static_cast<Uint8*>(surface.pixels) + std::ptrdiff_t{surface.pitch} * y;
                for (const png_byte index : indices) {
                    std::memcpy(to, &colours[index], 4);
                    to += 4;
                }
            }
            png_read_end(png_, nullptr);
        });
    }

    template <class Step>
    bool run(const Step& step) {
        if (setjmp(png_jmpbuf(png_)) != 0) return false;  // NOLINT: libpng's own way out
        step();
        return true;
    }

    PngSource source_;
    std::string fault_ = "libpng can't start";
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

// Halves a picture until one more halving would take it below the size, and then stretches it to that: a
// single stretch over a long way would skip most of its pixels, and sparkle.
Handle<SDL_Surface> shrunk(Handle<SDL_Surface> surface, int width, int height) {
    const auto next = [](int side, int most) { return side > most ? std::max(most, (side + 1) / 2) : side; };
    while (surface && (surface->w > width || surface->h > height)) {
        Handle<SDL_Surface> smaller(SDL_CreateRGBSurfaceWithFormat(
            0, next(surface->w, width), next(surface->h, height), 32, kPictureFormat));
        if (!smaller || SDL_SoftStretchLinear(surface.get(), nullptr, smaller.get(), nullptr) != 0)
            return nullptr;
        surface = std::move(smaller);
    }
    return surface;
}

}  // namespace

// SDL's own premultiplying takes only another byte order.
void premultiply(SDL_Surface& surface) {
    for (int y = 0; y < surface.h; ++y) {
        auto* pixel = static_cast<Uint8*>(surface.pixels) + std::ptrdiff_t{y} * surface.pitch;
        for (int x = 0; x < surface.w; ++x, pixel += 4) {
            const unsigned alpha = pixel[3];
            if (alpha == 255) continue;
            for (int channel = 0; channel < 3; ++channel)
                pixel[channel] = premultiplied(pixel[channel], alpha);
        }
    }
}

Unpacked decodeContentPng(std::string_view bytes, int width, int height, bool premultiplied,
                          std::chrono::steady_clock::duration longest, std::stop_token stop) {
    if (const auto fault = chunkFault(bytes)) return {nullptr, *fault};
    PngReader png(bytes, kLongestContentSide, longest, std::move(stop));
    const std::optional<SDL_Point> size = png.size();
    if (!size) return {nullptr, png.fault()};
    if (size->x != width || size->y != height) {
        return {nullptr, "is " + std::to_string(size->x) + " x " + std::to_string(size->y) +
                             " pixels, but was counted as " + std::to_string(width) + " x " +
                             std::to_string(height)};
    }
    Handle<SDL_Surface> surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kPictureFormat));
    if (!surface) return {nullptr, SDL_GetError()};
    if (!png.unpack(*surface, premultiplied)) return {nullptr, png.fault()};
    return {std::move(surface), {}};
}

// The stop comes by value, as the HTTP service's decoder hands it over.
// NOLINTBEGIN(performance-unnecessary-value-param)
std::optional<engine::Bitmap> decodeFetchedImage(std::string_view bytes, int width, int height,
                                                 std::stop_token stop) {
    // NOLINTEND(performance-unnecessary-value-param)
    const auto fits = [](const std::optional<SDL_Point>& size) {
        return size && size->x >= 1 && size->x <= kLongestFetchedSide && size->y >= 1 &&
               size->y <= kLongestFetchedSide;
    };
    const auto unpacked = [&](auto& reader, const auto& unpack) -> Handle<SDL_Surface> {
        const std::optional<SDL_Point> size = reader.size();
        if (!fits(size)) return nullptr;
        Handle<SDL_Surface> surface(SDL_CreateRGBSurfaceWithFormat(0, size->x, size->y, 32, kPictureFormat));
        return surface && unpack(*surface) ? std::move(surface) : nullptr;
    };
    Handle<SDL_Surface> decoded;
    if (bytes.starts_with("\x89PNG")) {
        if (chunkFault(bytes)) return std::nullopt;
        PngReader png(bytes, kLongestFetchedSide, kLongestUnpack, stop);
        decoded = unpacked(png, [&](SDL_Surface& surface) { return png.unpack(surface, false); });
    } else if (bytes.starts_with("\xff\xd8")) {
        JpegReader jpeg(bytes, stop);
        decoded = unpacked(jpeg, [&](SDL_Surface& surface) { return jpeg.unpack(surface); });
    }
    static_assert(kPictureFormat == SDL_PIXELFORMAT_RGBA32, "a bitmap's byte order");
    const Handle<SDL_Surface> rgba = shrunk(std::move(decoded), std::max(1, width), std::max(1, height));
    if (!rgba || stop.stop_requested()) return std::nullopt;
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    return engine::Bitmap{rgba->w, rgba->h, {pixels, pixels + std::ptrdiff_t{rgba->pitch} * rgba->h}};
}

}  // namespace sdl
