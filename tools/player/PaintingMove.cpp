#include "scenes/finishing/Painting.h"
#include "tools/player/Moves.h"

namespace timberkin {
namespace {

// Holds a tool in the middle of an area until its work is done.
void rub(Driver& game, Driver::Name tool, const Area& area, StepFlag armed) {
    if (!flag(armed) || !game.canPress(tool)) return;
    game.grab(tool);
    game.carryTo(area.centre());
    game.waitUntil([armed] { return !flag(armed); }, 1);
    game.release();
}

}  // namespace

void paintingMove(Driver& game) {
    const PaintPlan* plan = ordered(kPaintPlans);
    if (!plan) return;
    rub(game, "spaper", kSandingArea, kSandpaperArmed);
    for (std::size_t coat = 0; coat < kCoats.size(); ++coat) {
        rub(game, pickedCan(), plan->coats[coat].area, kCoats[coat].armed);
    }

    // Always the colour after the last, so that a piece gets all three.
    const Driver::Name pot = kPots[Driver::state().cl % kPots.size()];
    if (game.canPress(pot)) game.tap(pot);
}

}  // namespace timberkin
