#include "tools/player/Moves.h"

namespace timberkin {

void assemblyMove([[maybe_unused]] Driver& game) {}

}  // namespace timberkin
