#include "scenes/assembly/AssemblyPlan.h"
#include "tools/player/Moves.h"

namespace timberkin {

void assemblyMove(Driver& game) {
    using namespace assembly;
    for (const Job& job : planFor(Driver::state().choice).armedJobs()) {
        if (!game.canPress(job.row.object)) continue;
        game.grab(job.row.object);
        game.carryTo(job.row.area.centre());
        // All else is taken at once, but the screwdriver must be held until the screw is in.
        constexpr double kLongerThanATurn = 4;
        game.waitUntil([&] { return !job.row.armed(); }, kLongerThanATurn);
        game.release();
        return;
    }
}

}  // namespace timberkin
