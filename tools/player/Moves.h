#pragma once

#include "tools/driver/Driver.h"

// The careful player's move in each scene: one thing done by touch, or nothing if it is time to wait.
// Pressing "next" is not among them.

namespace timberkin {

void cardsMove(Driver& game);
void forestMove(Driver& game);
void sawmillMove(Driver& game);
void cuttingMove(Driver& game);
void assemblyMove(Driver& game);
void tidyMove(Driver& game);
void paintingMove(Driver& game);
void bucketMove(Driver& game);
void decoratingMove(Driver& game);

}  // namespace timberkin
