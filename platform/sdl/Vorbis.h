#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sdl {

// An effect's samples as the mixer plays them: in its format (mono, 44,100 a second), 16 bits each in the
// machine's order.
using Samples = std::vector<std::uint8_t>;

// Checks the bytes of the sound at `path`, within the content folder, as the game checks every sound, and
// unpacks them whole with a decoder of Ogg Vorbis and nothing else, no further than their packets allow. A
// sound that is not one that the game plays, that may last longer than an effect, or that unpacks to nothing
// is a ContentError that names its file.
Samples unpackEffect(std::string_view bytes, const std::string& path);

}  // namespace sdl
