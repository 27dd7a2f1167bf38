#include "scenes/cutting/CuttingScene.h"

namespace timberkin {
namespace {

using enum CuttingTool;
using Finish = CuttingPlan::Finish;

constexpr float kMarkToMark = 1;  // seconds, however far apart they are
constexpr float kGlideHome = 0.5;
constexpr float kPauseBeforeTheEnd = 0.1;

}  // namespace

CuttingScene::CuttingScene(const CuttingPlan& plan) : plan_(plan) {
    for (int group = 1; group <= plan.groups(); ++group) {
        addStep(CuttingPlan::armStep(group), [this, group] { armGroup(group); });
        addPathSteps(group, saw);
        addPathSteps(group, machine);
    }
    addStep("step102", &CuttingScene::step102);
    addStep("step103", [this] { after(kPauseBeforeTheEnd, "loadscene"); });
    addStep("loadscene", &CuttingScene::loadscene);
    addStep("next_btn", [this] { hopTo(plan_.nextScene); });
}

void CuttingScene::addPathSteps(int group, CuttingTool tool) {
    addStep(plan_.markStep(group, tool, 1), [=, this] { startCut(group, tool); });
    for (int mark = 2; mark <= plan_.plank(group).marks; ++mark) {
        addStep(plan_.markStep(group, tool, mark), [=, this] { headForNextMark(group, tool); });
    }
    addStep(plan_.finishStep(group, tool), [=, this] { finishCut(group, tool); });
}

// Both tools are home. Whatever a merged finish left running ends, and the player may pick one.
void CuttingScene::armGroup(int group) const {
    if (group > 1 && plan_.quirksOf(group - 1).finish != Finish::plain) {
        endSawingAndMarks(group - 1);
        endSawDustAndMotor();
    }
    show("Arrow1", "Arrow2");
    armTools(stepFlag(group));
}

// The tool has been dropped on the plank. The machine's sound is running already.
void CuttingScene::startCut(int group, CuttingTool tool) {
    if (tool == saw) {
        play("saws");
        animate("saw");
    }
    emit(tool == saw ? "macp" : "macp1");
    counter = 0;
    headForNextMark(group, tool);
}

void CuttingScene::headForNextMark(int group, CuttingTool tool) {
    const CuttingPlan::Plank& plank = plan_.plank(group);
    const Vec2 mark = find(plank.mark(++counter)).localPosition();
    const std::string onArrival =
        counter < plank.marks ? plan_.markStep(group, tool, counter + 1) : plan_.finishStep(group, tool);
    tween(tool == saw ? "saw" : "mac2", moveTo(mark).over(kMarkToMark).linear().then(onArrival));
}

// The cut has come full circle: the plank falls out, and the tool glides home.
void CuttingScene::finishCut(int group, CuttingTool tool) const {
    const CuttingPlan::Quirks quirks = plan_.quirksOf(group);
    hide(plan_.plank(group).sprite());
    if (quirks.finish == Finish::plain) endSawingAndMarks(group);
    if (quirks.finish != Finish::merged) endSawDustAndMotor();
    if (tool == machine) {
        stopEmitting("macp1");
        hide("mac2");
        show("mac", "rot", "br");
    }

    const Vec2 home = tool == saw ? kSawRest : quirks.machineRest;
    const std::string onArrival = group < plan_.groups() ? CuttingPlan::armStep(group + 1) : "step102";
    tween(tool == saw ? "saw" : "mac", moveTo(home).over(kGlideHome).linear().then(onArrival));
}

void CuttingScene::endSawingAndMarks(int group) const {
    silence("saws");
    stopAnimating("saw");
    const CuttingPlan::Plank& plank = plan_.plank(group);
    for (int mark = 1; mark <= plank.marks; ++mark) hide(plank.mark(mark));
}

void CuttingScene::endSawDustAndMotor() const {
    stopEmitting("macp");
    silence("macsounds");
}

// Every plank is out: what is left of the sheet can be pulled away.
void CuttingScene::step102() {
    hide("Arrow1", "Arrow2");
    show("Arrow3");
    armWood();
}

// The bench is clear.
void CuttingScene::loadscene() {
    hide("Arrow3", "Arrow2", "Arrow1");
    play("greet1");
    if (plan_.endsWithBurst) celebrate();
    revealNext(plan_.nextPlace);
}

}  // namespace timberkin
