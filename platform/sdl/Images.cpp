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

// libjpeg reports a fault by calling back, and expects the call not to return.
struct JpegFault {
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

[[noreturn]] void leaveJpeg(j_common_ptr jpeg) {
    std::longjmp(reinterpret_cast<JpegFault*>(jpeg->err)->back, 1);  // NOLINT: libjpeg's own way out
}

// The size that the decoder reads from a JPEG's header, fill bytes and all. Nothing here is left for the
// jump out of libjpeg to skip.
std::optional<SDL_Point> jpegSize(std::string_view bytes) {
    jpeg_decompress_struct jpeg{};
    JpegFault fault{};
    jpeg.err = jpeg_std_error(&fault.manager);
    fault.manager.error_exit = leaveJpeg;
    fault.manager.output_message = [](j_common_ptr) {};
    bool read = false;
    if (setjmp(fault.back) == 0) {  // NOLINT: see above
        jpeg_create_decompress(&jpeg);
        jpeg_mem_src(&jpeg, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        read = jpeg_read_header(&jpeg, TRUE) == JPEG_HEADER_OK;
    }
    const SDL_Point size{static_cast<int>(jpeg.image_width), static_cast<int>(jpeg.image_height)};
    jpeg_destroy_decompress(&jpeg);
    return read ? std::optional(size) : std::nullopt;
}

// Likewise for a PNG.
std::optional<SDL_Point> pngSize(std::string_view bytes) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    const bool read = png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()) != 0;
    const SDL_Point size{static_cast<int>(png.width), static_cast<int>(png.height)};
    png_image_free(&png);
    return read ? std::optional(size) : std::nullopt;
}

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

std::optional<engine::Bitmap> decodeFetchedImage(std::string_view bytes, int width, int height) {
    const bool png = bytes.starts_with("\x89PNG");
    const bool jpeg = bytes.starts_with("\xff\xd8");
    const std::optional<SDL_Point> size = png ? pngSize(bytes) : jpeg ? jpegSize(bytes) : std::nullopt;
    const auto fits = [](int side) { return side >= 1 && side <= kLongestFetchedSide; };
    if (!size || !fits(size->x) || !fits(size->y)) return std::nullopt;
    Handle<SDL_Surface> decoded(IMG_LoadTyped_RW(
        SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, png ? "PNG" : "JPG"));
    if (!decoded) return std::nullopt;
    static_assert(kPictureFormat == SDL_PIXELFORMAT_RGBA32, "a bitmap's byte order");
    const Handle<SDL_Surface> rgba =
        shrunk(inPictureFormat(std::move(decoded)), std::max(1, width), std::max(1, height));
    if (!rgba) return std::nullopt;
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    return engine::Bitmap{rgba->w, rgba->h, {pixels, pixels + std::ptrdiff_t{rgba->pitch} * rgba->h}};
}

}  // namespace sdl
