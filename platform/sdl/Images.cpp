#include "platform/sdl/Images.h"

#include <algorithm>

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

}  // namespace

Handle<SDL_Surface> decodeImage(std::string_view bytes) {
    return Handle<SDL_Surface>(
        IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
}

std::optional<engine::Bitmap> decodeFetchedImage(std::string_view bytes) {
    const auto side = longerSide(bytes);
    const auto decoded = side && *side <= kLongestFetchedSide ? decodeImage(bytes) : nullptr;
    const Handle<SDL_Surface> rgba(
        decoded ? SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
    if (!rgba) return std::nullopt;
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    return engine::Bitmap{rgba->w, rgba->h, {pixels, pixels + std::ptrdiff_t{rgba->pitch} * rgba->h}};
}

}  // namespace sdl
