#include "tools/player/Moves.h"

namespace timberkin {

void cardsMove([[maybe_unused]] Driver& game) {}

}  // namespace timberkin
