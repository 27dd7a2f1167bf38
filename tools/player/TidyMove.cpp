#include "scenes/finishing/drag11.h"
#include "tools/player/Moves.h"

namespace timberkin {

// Hangs up the first tool that is still lying about.
void tidyMove(Driver& game) {
    for (const TidyRow& row : kTidyRows) {
        if (!game.canPress(row.item)) continue;
        game.drag(row.item, game.position(row.outline));
        return;
    }
}

}  // namespace timberkin
