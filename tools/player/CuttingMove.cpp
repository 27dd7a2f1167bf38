#include "scenes/cutting/CuttingPlan.h"
#include "tools/player/Moves.h"

namespace timberkin {

// Takes the saw and the machine by turns, then pulls the sheet away.
void cuttingMove(Driver& game) {
    for (const CuttingPlan* plan : kCuttingPlans) {
        if (plan->scene != game.scene()) continue;
        if (const std::optional<int> group = plan->armedGroup()) {
            const char* tool = *group % 2 == 1 ? "saw" : "mac";
            if (game.canPress(tool)) game.drag(tool, plan->plank(*group).snap);
        } else if (game.canPress("ch_wood")) {
            game.drag("ch_wood", plan->wood.drop.centre());
        }
    }
}

}  // namespace timberkin
