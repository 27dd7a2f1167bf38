#include "platform/sdl/Images.h"

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>  // before libjpeg's header, which needs it
#include <cstring>

#include <SDL_image.h>
#include <jpeglib.h>
#include <png.h>

namespace sdl {
namespace {

constexpr int kLongestFetchedSide = 2048;

// A progressive JPEG comes in scans, each adding detail to the whole picture; a real one has a few dozen at
// most. A file may repeat one a quarter of a million times, each costing as much as the first.
constexpr int kMostJpegScans = 100;

// What a fetched PNG may keep of its ancillary chunks, beyond those that say how its pixels look: a file may
// hold thousands, each inflating to a megabyte.
constexpr unsigned kMostPngChunksKept = 32;
constexpr png_alloc_size_t kLargestPngChunk = png_alloc_size_t{1} << 20U;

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

// libpng reads through this, and reports a fault by jumping back out of it.
struct PngSource {
    std::string_view bytes;
    std::size_t at = 0;
};

void readPng(png_structp png, png_bytep into, std::size_t count) {
    auto& source = *static_cast<PngSource*>(png_get_io_ptr(png));
    if (count > source.bytes.size() - source.at) png_error(png, "the file ends early");
    std::memcpy(into, source.bytes.data() + source.at, count);
    source.at += count;
}

// A fetched PNG, read as it is unpacked: its header, then its rows as RGBA. It costs its pixels and no more:
// the chunks that carry text or a colour profile are passed over unread, and any other chunk has a bound.
class PngReader {
public:
    explicit PngReader(std::string_view bytes) : source_{bytes} {
        png_ = png_create_read_struct(
            PNG_LIBPNG_VER_STRING, nullptr, [](png_structp, png_const_charp) {},
            [](png_structp, png_const_charp) {});
        info_ = png_ ? png_create_info_struct(png_) : nullptr;
        if (!info_) return;
        static constexpr png_byte kPassedOver[] = "tEXt\0zTXt\0iTXt\0iCCP";
        png_set_keep_unknown_chunks(png_, PNG_HANDLE_CHUNK_NEVER, kPassedOver, 4);
        png_set_chunk_cache_max(png_, kMostPngChunksKept);
        png_set_chunk_malloc_max(png_, kLargestPngChunk);
        png_set_user_limits(png_, kLongestFetchedSide, kLongestFetchedSide);
        png_set_read_fn(png_, &source_, readPng);
    }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;
    ~PngReader() { png_destroy_read_struct(&png_, &info_, nullptr); }

    std::optional<SDL_Point> size() {
        const bool read = info_ && run([&] { png_read_info(png_, info_); });
        if (!read) return std::nullopt;
        return SDL_Point{static_cast<int>(png_get_image_width(png_, info_)),
                         static_cast<int>(png_get_image_height(png_, info_))};
    }

    // Each pass of an interlaced picture goes over every row.
    bool unpack(SDL_Surface& surface, const std::stop_token& stop) {
        int passes = 0;
        if (!run([&] { passes = setUpRgba(); })) return false;
        for (int pass = 0; pass < passes; ++pass) {
            for (int y = 0; y < surface.h; ++y) {
                if (stop.stop_requested()) return false;
                auto* row = static_cast<Uint8*>(surface.pixels) + std::ptrdiff_t{surface.pitch} * y;
                if (!run([&] { png_read_row(png_, row, nullptr); })) return false;
            }
        }
        return run([&] { png_read_end(png_, nullptr); });
    }

private:
    int setUpRgba() {
        png_set_expand(png_);
        png_set_strip_16(png_);
        png_set_gray_to_rgb(png_);
        png_set_add_alpha(png_, 0xff, PNG_FILLER_AFTER);
        const int passes = png_set_interlace_handling(png_);
        png_read_update_info(png_, info_);
        if (png_get_rowbytes(png_, info_) != std::size_t{4} * png_get_image_width(png_, info_))
            png_error(png_, "not RGBA");
        return passes;
    }

    template <class Step>
    bool run(const Step& step) {
        if (setjmp(png_jmpbuf(png_)) != 0) return false;  // NOLINT: libpng's own way out
        step();
        return true;
    }

    PngSource source_;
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

Uint8 premultiplied(Uint8 channel, unsigned alpha) {
    return static_cast<Uint8>((channel * alpha + 127) / 255);
}

// Most pictures bake to a palette whose entries carry their own transparency. SDL's general conversion
// would take several times as long as reading the file, and premultiplying the palette is free.
Handle<SDL_Surface> unpalettised(const SDL_Surface& indexed, bool premultiply) {
    static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "the colours are packed for this byte order");
    const SDL_Palette& palette = *indexed.format->palette;
    std::array<Uint32, 256> colours{};
    for (int i = 0; i < std::min(palette.ncolors, 256); ++i) {
        SDL_Color colour = palette.colors[i];
        if (premultiply) {
            colour = {premultiplied(colour.r, colour.a), premultiplied(colour.g, colour.a),
                      premultiplied(colour.b, colour.a), colour.a};
        }
        colours.at(i) =
            Uint32{colour.r} | Uint32{colour.g} << 8 | Uint32{colour.b} << 16 | Uint32{colour.a} << 24;
    }
    Handle<SDL_Surface> surface(SDL_CreateRGBSurfaceWithFormat(0, indexed.w, indexed.h, 32, kPictureFormat));
    if (!surface) return nullptr;
    for (int y = 0; y < indexed.h; ++y) {
        const auto* from = static_cast<const Uint8*>(indexed.pixels) + std::ptrdiff_t{y} * indexed.pitch;
        auto* to = static_cast<Uint8*>(surface->pixels) + std::ptrdiff_t{y} * surface->pitch;
        for (int x = 0; x < indexed.w; ++x) std::memcpy(to + std::ptrdiff_t{x} * 4, &colours.at(from[x]), 4);
    }
    return surface;
}

}  // namespace

Handle<SDL_Surface> inPictureFormat(Handle<SDL_Surface> decoded, bool premultiplied) {
    if (!decoded) return nullptr;
    const SDL_PixelFormat& format = *decoded->format;
    if (format.format == SDL_PIXELFORMAT_INDEX8 && format.palette && !SDL_HasColorKey(decoded.get()))
        return unpalettised(*decoded, premultiplied);
    Handle<SDL_Surface> converted =
        format.format == kPictureFormat
            ? std::move(decoded)
            : Handle<SDL_Surface>(SDL_ConvertSurfaceFormat(decoded.get(), kPictureFormat, 0));
    if (converted && premultiplied) premultiply(*converted);
    return converted;
}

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

Handle<SDL_Surface> decodeImage(std::string_view bytes) {
    return Handle<SDL_Surface>(
        IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
}

std::optional<engine::Bitmap> decodeFetchedImage(std::string_view bytes, int width, int height,
                                                 std::stop_token stop) {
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
        PngReader png(bytes);
        decoded = unpacked(png, [&](SDL_Surface& surface) { return png.unpack(surface, stop); });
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
