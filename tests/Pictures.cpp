#include "tests/Pictures.h"

#include <functional>
#include <stdexcept>
#include <vector>

#include <SDL_image.h>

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

template <class Save>
std::string saved(int width, int height, const Save& save) {
    const sdl::Handle<SDL_Surface> surface = filled(width, height);
    std::string bytes(std::size_t{8} * width * height + 4096, '\0');
    SDL_RWops* stream = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    const bool done = stream && save(surface.get(), stream) == 0;
    if (done) bytes.resize(static_cast<std::size_t>(SDL_RWtell(stream)));
    if (stream) SDL_RWclose(stream);
    if (!done) throw std::runtime_error(SDL_GetError());
    return bytes;
}

std::string bigEndian(std::size_t value) {
    return {static_cast<char>(value >> 8U), static_cast<char>(value & 0xffU)};
}

// The segments of a JPEG after its start, the last one running from the scan to the end.
std::vector<std::string> segmentsOf(const std::string& jpeg) {
    std::vector<std::string> segments;
    for (std::size_t at = 2; at < jpeg.size();) {
        const auto marker = static_cast<unsigned char>(jpeg.at(at + 1));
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
    const std::string jpeg = saved(side, side, [](SDL_Surface* surface, SDL_RWops* stream) {
        return IMG_SaveJPG_RW(surface, stream, 0, 90);
    });
    std::string frame;
    std::string rest;
    for (std::string& segment : segmentsOf(jpeg)) {
        if (static_cast<unsigned char>(segment[1]) == kFrame) {
            frame = segment.replace(5, 4, bigEndian(claimed) + bigEndian(claimed));
        } else {
            rest += segment;
        }
    }
    std::string file = "\xff\xd8\xff" + frame;
    if (commentAt) {
        const std::string comment = commentAt(file.size() + 4);
        file += "\xff\xfe" + bigEndian(comment.size() + 2) + comment;
    }
    return file + rest;
}

}  // namespace

std::string png(int width, int height) {
    return saved(width, height,
                 [](SDL_Surface* surface, SDL_RWops* stream) { return IMG_SavePNG_RW(surface, stream, 0); });
}

std::string jpegWithFillByte(int side) {
    return withFillByte(side, side);
}

std::string lyingJpeg(int side) {
    // Taken for a marker, the fill byte is followed by a length that begins with the frame's own marker.
    constexpr std::size_t kLanding = 2 + 2 + (std::size_t{kFrame} << 8U);
    return withFillByte(16, side, [](std::size_t begins) {
        return std::string(kLanding - begins, '\0') + std::string("\xff\xc0\x00\x11\x08\x00\x64\x00\x64", 9) +
               std::string(16, '\0');
    });
}

}  // namespace timberkin
