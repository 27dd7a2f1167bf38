#include "scenes/assembly/AssemblyScene.h"

#include <algorithm>
#include <utility>

#include "scenes/assembly/AssemblyDrag.h"

namespace timberkin::assembly {
namespace {

constexpr Vec2 kGlueRest{3.98672, -1.6664};
constexpr Vec2 kHammerRest{4.51, 1.18806};
constexpr Vec2 kTrayPoint{-0.87, -2.52};

constexpr float kSwingTime = 0.55;
constexpr float kHammeringTime = 2;

// How screws and nails arrive, and how tools fly home.
TweenCommand springTo(Vec2 place) {
    return moveTo(place).over(0.5).elastic();
}

bool& placed(const Part& part) {
    return flag(stepFlag(part.placedFlag));
}

}  // namespace

AssemblyScene::AssemblyScene(const Plan& plan) : plan_(plan) {
    addGlueSteps();
    addPartSteps();
    bool afterParts = true;
    for (const Job& job : plan.jobs()) {
        std::function<void()> begin;
        switch (job.work) {
            case Work::glue:
            case Work::parts: continue;
            case Work::screws:
            case Work::nails: begin = addFastenerSteps(job); break;
            case Work::turns: begin = addTurnSteps(job); break;
            case Work::hammering: begin = addHammerSteps(job); break;
        }
        // The check that sees all parts placed begins the row after them.
        if (std::exchange(afterParts, false)) {
            beginAfterParts_ = std::move(begin);
        } else {
            addGuardedStep(stepName(job.first), std::move(begin));
        }
    }

    addStep("loadscene", [this] { finish(); });
    addStep("next_btn", [this] { hopTo("scene11"); });
}

void AssemblyScene::onCreate() {
    if (!isChosen()) return;
    put(plan_.carcass, plan_.carcassPlace);
    for (int number = 1; const Vec2 place : plan_.glueSpots) {
        const std::string spot = concat("drop", number++);
        put(spot, place);
        tween(spot, scaleTo(0).linear());
    }
    for (const Part& part : plan_.parts) {
        put(part.name(), part.inTray);
        if (part.size < 1) tween(part.name(), scaleTo(part.size).linear());
    }
    for (int number = 1; const Row& screw : plan_.rows(Work::screws)) {
        put(concat("nail", number++), screw.snap);
    }
}

void AssemblyScene::onStart() {
    counter = 0;
    receive("step1");
}

void AssemblyScene::addGuardedStep(std::string name, std::function<void()> step) {
    addStep(std::move(name), [this, step = std::move(step)] {
        if (isChosen()) step();
    });
}

void AssemblyScene::finish() const {
    celebrateAndRevealNext(plan_.nextPlace);
    sprite("next").colour = plan_.nextColour;
}

// --- Glue ---

void AssemblyScene::addGlueSteps() {
    addStep("step1", [this] {
        ++counter;
        if (isChosen()) beginGlueRound();
    });
    // The bottle is on the spot: the glue runs out.
    addGuardedStep(stepName(kPourStep),
                   [this] { tween(concat("drop", counter), scaleTo(1).linear().then("step3")); });
    // The bottle flies home,
    addGuardedStep("step3", [this] { tween("glue1", moveTo(kGlueRest).linear().then("step4")); });
    // and stands there again.
    addGuardedStep("step4", [this] {
        hide("glue1");
        show("glue");
        log("winw ar");
        after(0.5, "step5");
    });
    // Another round, or on to the parts.
    addGuardedStep("step5", [this] {
        log(concat("c", counter));
        after(0.5, counter < std::ssize(plan_.glueSpots) ? "step1" : "step6");
    });
    addGuardedStep("step6", [this] { after(0.1, "step7"); });
}

void AssemblyScene::beginGlueRound() const {
    const auto rounds = plan_.rows(Work::glue);
    if (counter > std::ssize(rounds)) return;
    if (counter == 1) {
        pulse("glue");
    } else {
        resumeTweens("glue");
    }
    find("glue1").add<BoxCollider>();  // one more in every round, which changes nothing for presses
    armRow(rounds[counter - 1]);
}

// --- Parts ---

void AssemblyScene::addPartSteps() {
    addGuardedStep("step7", [this] { armParts(); });
    for (const Part& part : plan_.parts) {
        addGuardedStep(std::string(part.step), [this, &part] { place(part); });
    }
    addGuardedStep(stepName(kCheckPartsStep), [this] { checkParts(); });
}

void AssemblyScene::armParts() const {
    for (const Part& part : plan_.parts) pulse(part.name(), part.pulse);
    for (const Part& part : plan_.parts) armRow(part.row);
}

// The part is on the carcass: it stops pulsing, takes its full size and stands up.
void AssemblyScene::place(const Part& part) {
    tween(part.name(), scaleTo(1).over(0.01).linear());
    placed(part) = true;
    if (part.lying == kTurned) {
        tween(part.name(), rotateTo({.z = 0}).over(0.5).linear().then(stepName(kCheckPartsStep)));
    } else {
        after(0.1, stepName(kCheckPartsStep));
    }
}

// Runs once for every part. Clearing the flags keeps a run that is still on its way from delivering again.
// A part in the hand keeps its raised order: its drop or its release sets the next one.
void AssemblyScene::checkParts() const {
    for (const Part& part : plan_.parts) {
        if (part.order && !inHand(part)) setOrder(part.name(), *part.order);
    }
    if (!std::ranges::all_of(plan_.parts, placed)) return;
    log("comple");
    for (const Part& part : plan_.parts) placed(part) = false;
    beginAfterParts_();
}

bool AssemblyScene::inHand(const Part& part) const {
    const auto* drag = find(part.name()).find<AssemblyDrag>();
    return drag && drag->held();
}

// --- Screws and nails ---

std::function<void()> AssemblyScene::addFastenerSteps(const Job& job) {
    const std::string arm = stepName(job.first + 1);
    addGuardedStep(arm, [=, this] {
        pulse(job.row.object);
        armRow(job.row);
    });
    return [=, this] { deliver(job.row, arm); };
}

void AssemblyScene::deliver(const Row& fastener, const std::string& then) const {
    tween(fastener.object, springTo(kTrayPoint).then(then));
}

// --- The screwdriver ---

std::function<void()> AssemblyScene::addTurnSteps(const Job& job) {
    addGuardedStep(job.done, [=, this] { returnScrewdriver(job); });
    return [=, this] {
        if (job.index == 0) {
            pulse("screw");
        } else {
            resumeTweens("screw");
        }
        armRow(job.row);
    };
}

// The screw is in: the screwdriver comes out of the hole and flies back to the pegboard.
void AssemblyScene::returnScrewdriver(const Job& turn) const {
    if (turn.index > 0) pauseTweens("screw");
    log("step19");
    hide(concat("nail", turn.index + 1), "screw2");
    show("screw");
    put("screw", turn.row.snap);
    tween("screw", springTo(plan_.screwdriverRest).then(turn.then));
}

// --- The hammer ---

std::function<void()> AssemblyScene::addHammerSteps(const Job& job) {
    const Name nail = plan_.rows(Work::nails)[job.index].object;
    const std::string stop = stepName(job.first + 2);
    const std::string back = stepName(job.first + 3);
    // The hammer lies on the nail. Each swing lifts its head, and the loop's jump back is the blow.
    addGuardedStep(job.done, [=, this] {
        tween("hammer", rotateTo({.z = -60}).over(kSwingTime).loop());
        animate(nail);
        play("h");
        after(kHammeringTime, stop);
    });
    // The nail is in.
    addGuardedStep(stop, [=, this] {
        stopTweens("hammer");
        hide(nail);
        silence("h");
        after(0.1, back);
    });
    addGuardedStep(back, [=, this] { returnHammer(job.then); });
    return [=, this] {
        pulse("hammer");
        armRow(job.row);
    };
}

void AssemblyScene::returnHammer(const std::string& then) const {
    tween("hammer", springTo(kHammerRest).then(then));
    tween("hammer", rotateTo({.z = 0}).linear());
    // It shrinks only to make room for its next pulse.
    if (then != "loadscene") tween("hammer", scaleTo(1).linear());
}

}  // namespace timberkin::assembly
