#include "scenes/assembly/AssemblyScene.h"

#include <algorithm>

#include "scenes/assembly/AssemblyDrag.h"

namespace timberkin::assembly {
namespace {

constexpr Vec2 kGlueRest{3.98672, -1.6664};
constexpr Vec2 kHammerRest{4.51, 1.18806};
constexpr Vec2 kTrayPoint{-0.87, -2.52};

constexpr int kCheckPartsStep = 14;
constexpr float kSwingTime = 0.55;
constexpr float kHammeringTime = 2;

std::string stepName(int number) {
    return concat("step", number);
}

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

    int number = kCheckPartsStep;
    for (const Phase& phase : plan.phases) {
        for (int index = 0; const Row& row : phase.rows) {
            const Job job{phase.work, index++, row};
            switch (job.work) {
                case Work::glue:
                case Work::parts: break;
                case Work::screws:
                case Work::nails: number = addFastenerSteps(job, number); break;
                case Work::turns: number = addTurnSteps(job, number); break;
                case Work::hammering: number = addHammerSteps(job, number); break;
            }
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
        put(part.name, part.inTray);
        if (part.size < 1) tween(part.name, scaleTo(part.size).linear());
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

std::string AssemblyScene::stepAfter(const Job& job, int number) const {
    return &job.row == &plan_.phases.back().rows.back() ? "loadscene" : stepName(number);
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
    addGuardedStep("step2", [this] { tween(concat("drop", counter), scaleTo(1).linear().then("step3")); });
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
    for (auto row = plan_.rows(Work::parts).begin(); const Part& part : plan_.parts) {
        addGuardedStep(std::string(row++->step), [this, &part] { place(part); });
    }
    addGuardedStep(stepName(kCheckPartsStep), [this] { checkParts(); });
}

void AssemblyScene::armParts() const {
    for (const Part& part : plan_.parts) pulse(part.name, part.pulse);
    for (const Row& row : plan_.rows(Work::parts)) armRow(row);
}

// The part is on the carcass: it stops pulsing, takes its full size and stands up.
void AssemblyScene::place(const Part& part) {
    tween(part.name, scaleTo(1).over(0.01).linear());
    placed(part) = true;
    if (part.lying == kTurned) {
        tween(part.name, rotateTo({.z = 0}).over(0.5).linear().then(stepName(kCheckPartsStep)));
    } else {
        after(0.1, stepName(kCheckPartsStep));
    }
}

// Runs once for every part. Clearing the flags keeps a run that is still on its way from delivering again.
// A part in the hand keeps its raised order: its drop or its release sets the next one.
void AssemblyScene::checkParts() const {
    for (const Part& part : plan_.parts) {
        if (part.order && !inHand(part)) setOrder(part.name, *part.order);
    }
    if (!std::ranges::all_of(plan_.parts, placed)) return;
    log("comple");
    for (const Part& part : plan_.parts) placed(part) = false;
    deliver(plan_.rows(Work::screws).front(), stepName(kCheckPartsStep + 1));
}

bool AssemblyScene::inHand(const Part& part) const {
    const auto* drag = find(part.name).find<AssemblyDrag>();
    return drag && drag->held();
}

// --- Screws and nails ---

int AssemblyScene::addFastenerSteps(const Job& job, int first) {
    if (first != kCheckPartsStep) {
        addGuardedStep(stepName(first), [=, this] { deliver(job.row, stepName(first + 1)); });
    }
    addGuardedStep(stepName(first + 1), [=, this] {
        pulse(job.row.object);
        armRow(job.row);
    });
    return first + 2;
}

void AssemblyScene::deliver(const Row& fastener, const std::string& then) const {
    tween(fastener.object, springTo(kTrayPoint).then(then));
}

// --- The screwdriver ---

int AssemblyScene::addTurnSteps(const Job& job, int first) {
    addGuardedStep(stepName(first), [=, this] {
        if (job.index == 0) {
            pulse("screw");
        } else {
            resumeTweens("screw");
        }
        armRow(job.row);
    });
    addGuardedStep(stepName(first + 1), [=, this] { returnScrewdriver(job, stepAfter(job, first + 2)); });
    return first + 2;
}

// The screw is in: the screwdriver comes out of the hole and flies back to the pegboard.
void AssemblyScene::returnScrewdriver(const Job& turn, const std::string& then) const {
    if (turn.index > 0) pauseTweens("screw");
    log("step19");
    hide(concat("nail", turn.index + 1), "screw2");
    show("screw");
    put("screw", turn.row.snap);
    tween("screw", springTo(plan_.screwdriverRest).then(then));
}

// --- The hammer ---

int AssemblyScene::addHammerSteps(const Job& job, int first) {
    const Name nail = plan_.rows(Work::nails)[job.index].object;
    addGuardedStep(stepName(first), [=, this] {
        pulse("hammer");
        armRow(job.row);
    });
    // The hammer lies on the nail. Each swing lifts its head, and the loop's jump back is the blow.
    addGuardedStep(stepName(first + 1), [=, this] {
        tween("hammer", rotateTo({.z = -60}).over(kSwingTime).loop());
        animate(nail);
        play("h");
        after(kHammeringTime, stepName(first + 2));
    });
    // The nail is in.
    addGuardedStep(stepName(first + 2), [=, this] {
        stopTweens("hammer");
        hide(nail);
        silence("h");
        after(0.1, stepName(first + 3));
    });
    addGuardedStep(stepName(first + 3), [=, this] { returnHammer(stepAfter(job, first + 4)); });
    return first + 4;
}

void AssemblyScene::returnHammer(const std::string& then) const {
    tween("hammer", springTo(kHammerRest).then(then));
    tween("hammer", rotateTo({.z = 0}).linear());
    // It shrinks only to make room for its next pulse.
    if (then != "loadscene") tween("hammer", scaleTo(1).linear());
}

}  // namespace timberkin::assembly
