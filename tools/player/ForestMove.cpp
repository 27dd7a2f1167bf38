#include "tools/player/Moves.h"

namespace timberkin {

void forestMove([[maybe_unused]] Driver& game) {}

}  // namespace timberkin
