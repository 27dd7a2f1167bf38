#include "tools/player/Moves.h"

namespace timberkin {

void tidyMove([[maybe_unused]] Driver& game) {}

}  // namespace timberkin
