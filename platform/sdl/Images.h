#pragma once

#include <chrono>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "platform/engine/Assets.h"
#include "platform/sdl/Handles.h"

namespace sdl {

// How pictures lie in memory before they become textures: the order in which most of them decode, and one
// that every renderer takes.
constexpr Uint32 kPictureFormat = SDL_PIXELFORMAT_RGBA32;

// The longest that one picture may take to unpack, from the content or fetched. The biggest shipped takes a
// few milliseconds, and the biggest that the content may hold a few hundred.
constexpr std::chrono::milliseconds kLongestUnpack{2000};

// A picture of the content, in kPictureFormat, or why it can't be one.
struct Unpacked {
    Handle<SDL_Surface> surface;
    std::string fault;  // if there is no surface: the cause, for a line that names the file
};

// For a PNG of the content: it must be `width` by `height` pixels, the size that the content library counted
// for the scene, and unpack within `longest`. Its colours are premultiplied by their cover if asked. Every
// PNG that the game reads goes through the same reader as a fetched one: the chunks that carry text or a
// colour profile are passed over unread, no chunk may say it is longer than what is left of the file or
// than its kind may be, and libpng keeps only a few of the others, each of a bounded size. A stop, or the
// time running out, ends it within the next few kilobytes that libpng reads, wherever it is.
Unpacked decodeContentPng(std::string_view bytes, int width, int height, bool premultiplied,
                          std::chrono::steady_clock::duration longest = kLongestUnpack,
                          std::stop_token stop = {});

// For blending that doesn't mix the colour of empty pixels into the edges. The surface is in kPictureFormat.
void premultiply(SDL_Surface& surface);

// For bytes from outside: only PNG and JPEG, and only of a size that is safe to unpack, as read from the
// header before anything is unpacked. Shrunk to at most `width` by `height` pixels. It gives up, with
// nothing, as soon as `stop` is asked for: a PNG within the next few kilobytes that libpng reads, as it does
// once it has taken kLongestUnpack, and a JPEG at its next row or scan.
std::optional<engine::Bitmap> decodeFetchedImage(std::string_view bytes, int width, int height,
                                                 std::stop_token stop);

}  // namespace sdl
