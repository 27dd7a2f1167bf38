#include "tools/player/Moves.h"

namespace timberkin {

void sawmillMove([[maybe_unused]] Driver& game) {}

}  // namespace timberkin
