#include "tools/player/Moves.h"

namespace timberkin {

void cuttingMove([[maybe_unused]] Driver& game) {}

}  // namespace timberkin
