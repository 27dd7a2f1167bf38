/*
 * Makes the armed cuts, taps "dor", then drags the logs, skipping whatever can't be pressed at
 * that moment.
 */
#include "scenes/opening/Forest.h"
#include "tools/player/Moves.h"

namespace timberkin {

void forestMove(Driver& game) {
    constexpr double kLongestCut = 4;

    for (const forest::Cut& cut : forest::kCuts) {
        if (!flag(cut.armed) || !game.canPress("mac")) continue;
        game.grab("mac");
        game.carryTo(cut.dropArea.centre());
        // Holds on until the cut's flag clears; the limit keeps a cut that doesn't finish from
        // blocking the player.
        game.waitUntil([&] { return !flag(cut.armed); }, kLongestCut);
        game.release();
    }
    if (game.canPress("dor")) game.tap("dor");
    for (const forest::Load& load : forest::kLoads) {
        if (game.canPress(load.log)) game.drag(load.log, load.dropArea.centre());
    }
}

}  // namespace timberkin
