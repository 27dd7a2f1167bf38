#include "tools/player/Moves.h"

namespace timberkin {

void bucketMove([[maybe_unused]] Driver& game) {}

}  // namespace timberkin
