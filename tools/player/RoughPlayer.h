#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace timberkin {

// One play of a new game, in which a careful player is pushed aside again and again by a rough one: several
// fingers, a resting wrist, taps within one frame, drags off the window, the back key, the background.
// The careful one must be able to finish. The seed decides everything, so a failure can be played again.
// Returns what went wrong, which should be nothing.
std::vector<std::string> playRoughly(std::uint32_t seed);

}  // namespace timberkin
