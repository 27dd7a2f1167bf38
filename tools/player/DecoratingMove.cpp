#include "tools/player/Moves.h"

namespace timberkin {

void decoratingMove([[maybe_unused]] Driver& game) {}

}  // namespace timberkin
