/*
 * Drags the first decoration of the current plan that can be pressed to its snap, or to loadedSnap
 * while kLoadingArmed is set.
 */
#include "scenes/finishing/Decorating.h"
#include "tools/player/Moves.h"

namespace timberkin {

void decoratingMove(Driver& game) {
    const DecorPlan* plan = ordered(kDecorPlans);
    if (!plan) return;
    for (const Decoration& decoration : plan->decorations) {
        if (!game.canPress(decoration.name)) continue;
        game.drag(decoration.name, flag(kLoadingArmed) ? plan->loadedSnap : decoration.snap);
        return;
    }
}

}  // namespace timberkin
