#pragma once

#include "tools/driver/Driver.h"

// A player who knows the game and remembers nothing, so that he can take over at any moment of it.

namespace timberkin {

// Looks at the scene and does the one next thing by touch, or waits a moment if there is nothing to do.
// He begins and ends with no finger down. At the end of a play he presses "replay".
void makeCarefulMove(Driver& game);

// Plays on until that scene has had its first frame. False if that doesn't happen within the limit of game
// time.
bool playUntil(Driver& game, const std::string& scene, double limit = 900);

}  // namespace timberkin
