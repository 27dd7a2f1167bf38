#pragma once

#include <optional>
#include <string_view>

#include "platform/engine/Assets.h"
#include "platform/sdl/Handles.h"

namespace sdl {

// Null if the bytes are no picture.
Handle<SDL_Surface> decodeImage(std::string_view bytes);

// For bytes from outside: only PNG and JPEG, and only of a size that is safe to unpack.
std::optional<engine::Bitmap> decodeFetchedImage(std::string_view bytes);

}  // namespace sdl
