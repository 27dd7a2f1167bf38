/*
 * Derives step names from group, tool and mark, so that the scene which adds a step and the drag
 * script which sends it agree without sharing a list.
 */
#include "scenes/cutting/CuttingPlan.h"

namespace timberkin {
namespace {

constexpr int kUsualMarks = 5;

int armStepNumber(int group) {
    return 10 * (group - 1) + 1;
}

std::string pathStep(int number, CuttingTool tool) {
    return concat("step", number, tool == CuttingTool::machine ? "a" : "");
}

}  // namespace

CuttingPlan::Quirks CuttingPlan::quirksOf(int group) const {
    const auto found = quirks.find(group);
    return found == quirks.end() ? Quirks{} : found->second;
}

std::optional<int> CuttingPlan::armedGroup() const {
    for (int group = 1; group <= groups(); ++group) {
        if (flag(stepFlag(group))) return group;
    }
    return std::nullopt;
}

std::string CuttingPlan::armStep(int group) {
    return concat("step", armStepNumber(group));
}

std::string CuttingPlan::markStep(int group, CuttingTool tool, int mark) const {
    const std::optional<int> extraStepsFrom = quirksOf(group).extraStepsFrom;
    // With extraStepsFrom at 60, mark 6 becomes "step60" and mark 7 "step61".
    if (extraStepsFrom && mark > kUsualMarks) return pathStep(*extraStepsFrom + mark - kUsualMarks - 1, tool);
    return pathStep(armStepNumber(group) + mark, tool);
}

std::string CuttingPlan::finishStep(int group, CuttingTool tool) const {
    // Extra marks are numbered elsewhere, so only five count here: group 2 then finishes at 11 + 5
    // + 1, "step17".
    const int stepsInTurn = quirksOf(group).extraStepsFrom ? kUsualMarks : plank(group).marks;
    return pathStep(armStepNumber(group) + stepsInTurn + 1, tool);
}

}  // namespace timberkin
