#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Sound files made for tests.

namespace timberkin {

// Enough of an Ogg Vorbis file for what the game's check reads of it, and nothing that a decoder could
// unpack: its rate and long blocks of 2 to the `longBlock` samples, then `packets` packets with `samples`
// samples in all by the last page, and `size` bytes if that is more.
std::string oggOf(std::uint32_t rate, std::uint64_t samples, int packets = 1, std::size_t size = 0,
                  int longBlock = 11);

// An Ogg Vorbis stream with the headers of `shipped`, a shipped mono sound, but for a rate of `rate`; then
// `packets` packets of silence, each of 1024 samples but the first, in two bytes each; and a last page that
// says it has `said` samples. A `mark` other than 0 stands for the first letter of the encoder's name, so
// that files that sound the same need not be the same.
std::string silentVorbis(const std::string& shipped, std::uint32_t rate, int packets, std::uint64_t said,
                         char mark = 0);

// An Ogg Opus stream of `packets` packets, each of 120 ms of sound in two bytes, whose tags hold what a
// search for it would take for a Vorbis identification header and whose last page says that it lasts a
// quarter of a second.
std::string lyingOpus(int packets);

}  // namespace timberkin
