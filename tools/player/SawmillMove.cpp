/*
 * Taps "on", then "off", each only if it can be pressed.
 */
#include "tools/player/Moves.h"

namespace timberkin {

void sawmillMove(Driver& game) {
    for (const char* button : {"on", "off"}) {
        if (game.canPress(button)) game.tap(button);
    }
}

}  // namespace timberkin
