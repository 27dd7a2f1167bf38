/*
 * Makes PNG and JPEG files in memory, as strings of bytes, from ordinary pictures to files whose
 * headers and contents disagree. Ordinary ones are painted on an SDL surface and encoded through
 * `saved`. The others are built by taking such a file apart and joining its segments or chunks
 * anew, or by writing the compressed data directly, so that a huge picture needs no surface. The
 * lengths and checksums are worked out here to fit the formats, except where a function is meant
 * to make a false claim.
 */
#include "tests/Pictures.h"

#include <cstdio>  // before libjpeg's header, which needs it
#include <functional>
#include <stdexcept>
#include <vector>

#include <SDL_image.h>
#include <jpeglib.h>
#include <zlib.h>

#include "platform/sdl/Handles.h"

namespace timberkin {
namespace {

constexpr unsigned char kFrame = 0xc0;
constexpr unsigned char kScan = 0xda;

sdl::Handle<SDL_Surface> filled(int width, int height) {
    sdl::Handle<SDL_Surface> surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) throw std::runtime_error(SDL_GetError());
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 90, 160, 60, 255));
    return surface;
}

sdl::Handle<SDL_Surface> speckles(int side) {
    sdl::Handle<SDL_Surface> surface = filled(side, side);
    auto* pixels = static_cast<Uint8*>(surface->pixels);
    std::uint32_t seed = 1;
    // Goes over every byte of the surface, alpha and any row padding included.
    for (int i = 0; i < surface->pitch * side; ++i) {
        seed = seed * 1'664'525U + 1'013'904'223U;
        // Takes the top byte, since the low bits of such a generator repeat after short cycles.
        // The seed is fixed, so the same side gives the same noise each time.
        pixels[i] = static_cast<Uint8>(seed >> 24U);
    }
    return surface;
}

template <class Save>
std::string saved(const sdl::Handle<SDL_Surface>& surface, const Save& save) {
    const int width = surface->w;
    const int height = surface->h;
    // The size is not known beforehand, so there is room for twice the raw pixels and some
    // headers: 16 by 16 gets 2048 + 4096 = 6144 bytes.
    std::string bytes(std::size_t{8} * width * height + 4096, '\0');
    SDL_RWops* stream = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    const bool done = stream && save(surface.get(), stream) == 0;
    // The stream's position is the length of the file. The savers are passed 0 so that they leave
    // the stream open for this.
    if (done) bytes.resize(static_cast<std::size_t>(SDL_RWtell(stream)));
    if (stream) SDL_RWclose(stream);
    if (!done) throw std::runtime_error(SDL_GetError());
    return bytes;
}

std::string bigEndian(std::size_t value) {
    // 300 becomes the bytes 1 and 44. Only the low 16 bits are kept.
    return {static_cast<char>(value >> 8U), static_cast<char>(value & 0xffU)};
}

std::string bigEndian32(std::size_t value) {
    return bigEndian(value >> 16U) + bigEndian(value & 0xffffU);
}

// The scans of a JPEG from the last one's header to its end, which `segmentsOf` gives as one.
std::pair<std::string, std::string> splitLastScan(const std::string& jpeg) {
    // Within scan data a 0xff byte is followed by a zero or a restart marker, so this finds a real
    // scan header and not picture data.
    const std::size_t at = jpeg.rfind("\xff\xda");
    const std::size_t end = jpeg.rfind("\xff\xd9");
    return {jpeg.substr(0, at), jpeg.substr(at, end - at)};
}

// The segments of a JPEG after its start, the last one running from the scan to the end.
std::vector<std::string> segmentsOf(const std::string& jpeg) {
    std::vector<std::string> segments;
    for (std::size_t at = 2; at < jpeg.size();) {
        const auto marker = static_cast<unsigned char>(jpeg.at(at + 1));
        // A segment's length counts its own two bytes but not the marker's, hence the 2: a length
        // of 16 means 18 bytes to the next marker. A scan's data has no length, so it takes all
        // that remains, which ends the loop.
        const std::size_t length = marker == kScan ? jpeg.size() - at
                                                   : 2 + (static_cast<unsigned char>(jpeg.at(at + 2)) << 8U) +
                                                         static_cast<unsigned char>(jpeg.at(at + 3));
        segments.push_back(jpeg.substr(at, length));
        at += length;
    }
    return segments;
}

// The JPEG of `side` pixels, with its frame header claiming `claimed` and put behind a fill byte, and then
// a comment if `commentAt` gives one for the place where its text begins.
std::string withFillByte(int side, int claimed,
                         const std::function<std::string(std::size_t)>& commentAt = nullptr) {
    const std::string jpeg = saved(filled(side, side), [](SDL_Surface* surface, SDL_RWops* stream) {
        return IMG_SaveJPG_RW(surface, stream, 0, 90);
    });
    std::string frame;
    std::string rest;
    for (std::string& segment : segmentsOf(jpeg)) {
        if (static_cast<unsigned char>(segment[1]) == kFrame) {
            // Marker, length and precision take the first five bytes; height and then width
            // follow, two bytes each.
            frame = segment.replace(5, 4, bigEndian(claimed) + bigEndian(claimed));
        } else {
            rest += segment;
        }
    }
    // The frame's own 0xff comes after this last one, which makes it a fill byte. The frame now
    // stands before the tables, which is allowed as long as they come before the scan.
    std::string file = "\xff\xd8\xff" + frame;
    if (commentAt) {
        // The text begins after the comment's marker and length, two bytes each.
        const std::string comment = commentAt(file.size() + 4);
        file += "\xff\xfe" + bigEndian(comment.size() + 2) + comment;
    }
    return file + rest;
}

}  // namespace

std::string png(int width, int height) {
    return saved(filled(width, height),
                 [](SDL_Surface* surface, SDL_RWops* stream) { return IMG_SavePNG_RW(surface, stream, 0); });
}

std::string speckled(int side, bool jpeg) {
    return saved(speckles(side), [jpeg](SDL_Surface* surface, SDL_RWops* stream) {
        return jpeg ? IMG_SaveJPG_RW(surface, stream, 0, 90) : IMG_SavePNG_RW(surface, stream, 0);
    });
}

std::string progressiveJpeg(int side, int scans) {
    jpeg_compress_struct jpeg{};
    jpeg_error_mgr errors{};
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output buffer itself and sets `out` and `size`; the final values are
    // there only after jpeg_finish_compress.
    jpeg_mem_dest(&jpeg, &out, &size);
    jpeg.image_width = static_cast<JDIMENSION>(side);
    jpeg.image_height = static_cast<JDIMENSION>(side);
    jpeg.input_components = 3;
    jpeg.in_color_space = JCS_RGB;
    jpeg_set_defaults(&jpeg);
    jpeg_simple_progression(&jpeg);
    const int made = jpeg.num_scans;
    jpeg_start_compress(&jpeg, TRUE);
    std::vector<JSAMPLE> row;
    for (int x = 0; x < side; ++x) row.insert(row.end(), {90, 160, 60});
    while (jpeg.next_scanline < jpeg.image_height) {
        // One row serves for the whole picture; jpeg_write_scanlines moves next_scanline on.
        JSAMPROW rows = row.data();
        jpeg_write_scanlines(&jpeg, &rows, 1);
    }
    jpeg_finish_compress(&jpeg);
    const std::string file(reinterpret_cast<const char*>(out), size);
    jpeg_destroy_compress(&jpeg);
    std::free(out);  // NOLINT: libjpeg's
    auto [before, last] = splitLastScan(file);
    // `before` already holds all scans but the last. If `made` is 10 and `scans` 100, the first 9
    // turns add nothing and the other 91 add the last scan, 100 in all. Asking for fewer than
    // `made` gives the file as it was encoded.
    for (int scan = 0; scan < std::max(made, scans); ++scan) before += scan < made - 1 ? "" : last;
    // splitLastScan left the end marker off, so it is put back once.
    return before + "\xff\xd9";
}

std::string pngTexts(int chunks, std::size_t inflated) {
    // A zTXt chunk begins with its keyword, a null to end it, and a zero for the compression
    // method.
    const std::string text = "Comment" + std::string(1, '\0') + std::string(1, '\0');
    const std::string words(inflated, 'a');
    std::string squeezed(compressBound(words.size()), '\0');
    // compress2 reads the room available from `length` and writes the size used back to it.
    uLongf length = squeezed.size();
    compress2(reinterpret_cast<Bytef*>(squeezed.data()), &length,
              reinterpret_cast<const Bytef*>(words.data()), words.size(), Z_BEST_COMPRESSION);
    squeezed.resize(length);
    const std::string chunk = pngChunk("zTXt", text + squeezed);
    std::string texts;
    for (int i = 0; i < chunks; ++i) texts += chunk;
    return texts;
}

std::string pngWithTexts(int side, int chunks, std::size_t inflated) {
    return withChunks(png(side, side), pngTexts(chunks, inflated));
}

std::string pngChunk(const std::string& kind, const std::string& data) {
    const std::string typed = kind + data;
    const auto checksum = crc32(0, reinterpret_cast<const Bytef*>(typed.data()), typed.size());
    // The length covers the data alone, while the checksum covers the kind and the data. An empty
    // IEND thus has length 0 and takes 12 bytes.
    return bigEndian32(data.size()) + typed + bigEndian32(checksum);
}

std::string withChunks(const std::string& png, const std::string& chunks) {
    // The signature is 8 bytes; the IHDR chunk is 4 for length, 4 for kind, 13 of data and 4 of
    // checksum. IHDR must come first, so new chunks go right behind it.
    constexpr std::size_t kSignatureAndHeader = 8 + 25;
    std::string file;
    file.reserve(png.size() + chunks.size());
    return file.append(png, 0, kSignatureAndHeader).append(chunks).append(png, kSignatureAndHeader);
}

std::string pngWithLyingChunk(const std::string& kind, std::uint32_t length) {
    constexpr std::size_t kSignatureAndHeader = 8 + 25;
    // Whatever length the chunk claims, only eight bytes follow its kind.
    return png(16, 16).substr(0, kSignatureAndHeader) + bigEndian32(length) + kind + "IEND\xae\x42\x60\x82";
}

std::string clearPng(int width, int height, std::size_t runningOn) {
    // A run of zeros compressed on its own, in blocks that stand alone, so that one may be repeated.
    const auto squeezed = [](std::size_t zeros) {
        std::string bytes(zeros, '\0');
        std::string out(compressBound(bytes.size()) + 64, '\0');
        z_stream stream{};
        deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);  // no header
        stream.next_in = reinterpret_cast<Bytef*>(bytes.data());
        stream.avail_in = static_cast<uInt>(bytes.size());
        stream.next_out = reinterpret_cast<Bytef*>(out.data());
        stream.avail_out = static_cast<uInt>(out.size());
        // A full flush ends on a whole byte and forgets what came before, so no piece refers back
        // into another. One call is enough, as `out` has room for the worst case.
        deflate(&stream, Z_FULL_FLUSH);
        out.resize(out.size() - stream.avail_out);
        deflateEnd(&stream);
        return out;
    };
    constexpr std::size_t kPiece = std::size_t{1} << 20U;
    // Each row is a filter byte and four bytes a pixel: 100 by 100 needs 100 * 401 = 40100 zeros.
    // `runningOn` adds more than the picture has use for.
    const std::size_t zeros =
        std::size_t{static_cast<unsigned>(height)} * (1 + 4 * std::size_t{static_cast<unsigned>(width)}) +
        runningOn;
    const std::string piece = squeezed(kPiece);
    std::string data = "\x78\xda";
    data.reserve(piece.size() * (zeros / kPiece + 1) + 64);
    // Only one piece is ever compressed, however large the picture: 2.5 MiB of zeros take it
    // twice, and the remaining half is squeezed below.
    for (std::size_t i = 0; i < zeros / kPiece; ++i) data += piece;
    data += squeezed(zeros % kPiece) + std::string("\x03\x00", 2);  // the rest, and an empty last block
    constexpr std::size_t kAdlerBase = 65521;
    // Adler-32 keeps two sums. Zeros leave the low one at 1, and the high one grows by 1 a byte,
    // so it is the count modulo 65521: 100000 zeros give 34479.
    data += bigEndian32((zeros % kAdlerBase) << 16U | 1U);  // the check of so many zeros
    // After the size come 8 bits a channel, colour type 6 (RGBA), and zeros for compression,
    // filter and no interlacing.
    const std::string header = bigEndian32(static_cast<std::size_t>(width)) +
                               bigEndian32(static_cast<std::size_t>(height)) +
                               std::string("\x08\x06\0\0\0", 5);
    return png(1, 1).substr(0, 8) + pngChunk("IHDR", header) + pngChunk("IDAT", data) + pngChunk("IEND", "");
}

std::string jpegWithFillByte(int side) {
    return withFillByte(side, side);
}

std::string lyingJpeg(int side) {
    // Taken for a marker, the fill byte is followed by a length that begins with the frame's own marker.
    constexpr std::size_t kLanding = 2 + 2 + (std::size_t{kFrame} << 8U);
    return withFillByte(16, side, [](std::size_t begins) {
        // Zeros fill the comment up to offset 2 + 2 + 0xc000 = 49156, where a reader misled by the
        // fill byte would look next. There it finds a second frame header, of 100 by 100, while
        // the real one claims `side`. The zeros after it let the 17 bytes that this header
        // announces be read in full.
        return std::string(kLanding - begins, '\0') + std::string("\xff\xc0\x00\x11\x08\x00\x64\x00\x64", 9) +
               std::string(16, '\0');
    });
}

}  // namespace timberkin
