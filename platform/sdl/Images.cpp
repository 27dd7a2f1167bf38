#include "platform/sdl/Images.h"

#include <algorithm>
#include <array>
#include <cstring>

#include <SDL_image.h>

namespace sdl {
namespace {

constexpr std::size_t kLongestFetchedSide = 2048;

std::size_t bigEndian(std::string_view bytes, std::size_t at, std::size_t size) {
    std::size_t value = 0;
    for (const unsigned char byte : bytes.substr(std::min(at, bytes.size()), size))
        value = value * 256 + byte;
    return value;
}

// What the header of a PNG or a JPEG claims; nothing for anything else.
std::optional<std::size_t> longerSide(std::string_view bytes) {
    if (bytes.starts_with("\x89PNG")) return std::max(bigEndian(bytes, 16, 4), bigEndian(bytes, 20, 4));
    if (!bytes.starts_with("\xff\xd8")) return std::nullopt;
    for (std::size_t at = 2; bigEndian(bytes, at, 1) == 0xff; at += 2 + bigEndian(bytes, at + 2, 2)) {
        const std::size_t marker = bigEndian(bytes, at + 1, 1);
        const bool beginsFrame = marker >= 0xc0 && marker <= 0xc2;
        if (beginsFrame) return std::max(bigEndian(bytes, at + 5, 2), bigEndian(bytes, at + 7, 2));
    }
    return std::nullopt;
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

std::optional<engine::Bitmap> decodeFetchedImage(std::string_view bytes) {
    const auto side = longerSide(bytes);
    static_assert(kPictureFormat == SDL_PIXELFORMAT_RGBA32, "a bitmap's byte order");
    const Handle<SDL_Surface> rgba =
        inPictureFormat(side && *side <= kLongestFetchedSide ? decodeImage(bytes) : nullptr);
    if (!rgba) return std::nullopt;
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    return engine::Bitmap{rgba->w, rgba->h, {pixels, pixels + std::ptrdiff_t{rgba->pitch} * rgba->h}};
}

}  // namespace sdl
