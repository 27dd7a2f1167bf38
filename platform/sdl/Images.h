#pragma once

#include <optional>
#include <stop_token>
#include <string_view>

#include "platform/engine/Assets.h"
#include "platform/sdl/Handles.h"

namespace sdl {

// How pictures lie in memory before they become textures: the order in which most of them decode, and one
// that every renderer takes.
constexpr Uint32 kPictureFormat = SDL_PIXELFORMAT_RGBA32;

// Null if the bytes are no picture.
Handle<SDL_Surface> decodeImage(std::string_view bytes);

// The same picture in kPictureFormat, its colours premultiplied by their cover if asked; null if it can't be
// converted.
Handle<SDL_Surface> inPictureFormat(Handle<SDL_Surface> decoded, bool premultiplied = false);

// For blending that doesn't mix the colour of empty pixels into the edges. The surface is in kPictureFormat.
void premultiply(SDL_Surface& surface);

// For bytes from outside: only PNG and JPEG, and only of a size that is safe to unpack, as read from the
// header before anything is unpacked. Shrunk to at most `width` by `height` pixels. It gives up, with
// nothing, as soon as `stop` is asked for: at the next row or scan.
std::optional<engine::Bitmap> decodeFetchedImage(std::string_view bytes, int width, int height,
                                                 std::stop_token stop);

}  // namespace sdl
