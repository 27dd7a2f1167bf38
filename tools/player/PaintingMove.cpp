#include "tools/player/Moves.h"

namespace timberkin {

void paintingMove([[maybe_unused]] Driver& game) {}

}  // namespace timberkin
