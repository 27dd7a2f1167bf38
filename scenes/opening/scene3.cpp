#include "scenes/opening/scene3.h"

#include "scenes/opening/drag3.h"

namespace timberkin {

using forest::Cut;
using forest::kCuts;

namespace {

constexpr float kGlideTime = 1.5;

constexpr Vec2 kBannerPlace{-0.4351, 1.34505};
constexpr Vec2 kBannerExit{-13.3, 1.34505};
constexpr Vec2 kSecondLogView{8.36, 0};
constexpr Vec2 kTruckExit{18.83, 0.14};
constexpr Vec2 kForestNextPlace{12.42, -2.52};

constexpr int kTopBarOrder = 13;
constexpr int kBottomBarOrder = 3;

// Angles about the door's hinge. Open, it reads back as (20, 180, 180), from where -180 brings it upright.
constexpr float kDoorOpen = 160;
constexpr float kDoorShut = -180;

}  // namespace

struct scene3::Tree {
    Name trunk;
    Name crown;
    const Cut& top;
    const Cut& bottom;
    Vec2 sawRest;
    Vec2 sawExit;
    Vec2 crownRest;
    Vec2 nextView;
    Name nextStep;
};

const scene3::Tree& scene3::tree() const {
    // clang-format off
    static constexpr std::array<Tree, 2> kTrees{{
    //   trunk, crown  top       bottom    saw's rest       saw's exit        crown's rest        next view, step
        {"log1", "t1", kCuts[0], kCuts[1], {1.96, -2.02},   {7.69, -1.9742},  {0.64946, -3.4432}, {6.39, 0},   "step1"},
        {"log2", "t2", kCuts[2], kCuts[3], {7.69, -1.9742}, {16.47, -1.9742}, {6.42993, -3.4432}, {-0.071, 0}, "step11"},
    }};
    // clang-format on
    return kTrees.at(counter - kFirstTree);
}

const forest::Load& scene3::load() const {
    return forest::kLoads.at(counter - kFirstLog);
}

scene3::scene3() {
    addStepFor(kOpening, kFirstTree, "step1", &scene3::step1);
    addStep("bannerGone", &scene3::bannerGone);
    addStepFor(kFirstTree, kSecondTree, "step2", &scene3::step2);
    addStepFor(kFirstTree, kSecondTree, "step3", &scene3::step3);
    addStepFor(kFirstTree, kSecondTree, "step4", &scene3::step4);
    addStepFor(kFirstTree, kSecondTree, "step5", &scene3::step5);
    addStepFor(kFirstTree, kSecondTree, "step6", &scene3::step6);
    addStepFor(kFirstTree, kSecondTree, "step7", &scene3::step7);
    addStepFor(kFirstTree, kSecondTree, "step8", &scene3::step8);
    addStepFor(kFirstTree, kSecondTree, "step9", &scene3::step9);
    addStepFor(kFirstTree, kSecondTree, "step10", &scene3::step10);
    addStepFor(kSecondTree, kFirstLog, "step11", &scene3::step11);
    addStepFor(kFirstLog, kSecondLog, "step12", &scene3::step12);
    addStepFor(kFirstLog, kSecondLog, "btn_dor", &scene3::btn_dor);
    addStepFor(kFirstLog, kSecondLog, "step13", &scene3::step13);
    addStepFor(kFirstLog, kFirstLog, "step14a", &scene3::step14a);
    addStepFor(kFirstLog, kFirstLog, "step14", &scene3::step14);
    addStepFor(kSecondLog, kSecondLog, "step16", &scene3::step16);
    addStep("loadscene", &scene3::loadscene);
    addStep("next_btn", &scene3::next_btn);
}

void scene3::addStepFor(Pass first, Pass last, std::string name, void (scene3::*step)()) {
    addStep(std::move(name), [this, first, last, step] {
        if (counter >= first && counter <= last) (this->*step)();
    });
}

// The banner shows the task.
void scene3::onStart() {
    tween("txt", moveTo(kBannerPlace).over(kGlideTime).delayed(1).linear().then("step1"));
}

// On to the next tree: the saw draws up beside it.
void scene3::step1() {
    tween("txt", moveTo(kBannerExit).over(kGlideTime).delayed(3).linear().then("bannerGone"));
    ++counter;
    glide("mac", tree().sawRest, "step2");
    prepare(tree().top, kTopBarOrder);
}

// The banner has left the stage for good, and needn't be held.
void scene3::bannerGone() {
    setAside("txt");
}

// The player may make the top cut.
void scene3::step2() {
    offer(tree().top);
}

// The top cut is through: the saw goes back to wait.
void scene3::step3() {
    leave(tree().top);
    glide("mac", tree().sawRest, "step4");
}

// A breath before the bottom cut.
void scene3::step4() {
    prepare(tree().bottom, kBottomBarOrder);
    after(1, "step5");
    log("chek");
}

// The player may make the bottom cut.
void scene3::step5() {
    offer(tree().bottom);
}

// The bottom cut is through: the saw gets out of the way.
void scene3::step6() {
    leave(tree().bottom);
    glide("mac", tree().sawExit, "step7");
}

// Timber!
void scene3::step7() {
    play("tree");
    tween(tree().trunk, rotateTo({.z = -80}).over(1.5).linear().then("step8"));
}

// The crown breaks off,
void scene3::step8() {
    detach(tree().crown);
    tween(tree().crown, rotateTo({.z = -155}).over(0.5).linear().then("step9"));
}

// and drops to the ground.
void scene3::step9() {
    glide(tree().crown, tree().crownRest, "step10");
}

// The camera pans to the second tree, or back to the first log.
void scene3::step10() {
    log("scene10");
    glide("stageCamera", tree().nextView, tree().nextStep);
}

// The truck drives up to the next log.
void scene3::step11() {
    play("eng");
    ++counter;
    if (counter == kFirstLog) {
        log("Arrow5");
        attachToTruck("Arrow5");
    }
    tween("truck", moveTo(load().truckStop).atSpeed(2).linear().then("step12"));
    spinWheels(60);
}

// It stops, and the player may open its door.
void scene3::step12() {
    if (counter == kFirstLog) detach("Arrow5");
    detach("dor");
    stopTweens("truck");
    stopWheels();
    show(load().doorHint);
    enableButton("dor");
}

// The door folds down. A second finger's press can outlast the first's, and must not open it again.
void scene3::btn_dor() {
    if (!find("dor").get<TouchButton>().enabled()) return;
    hide(load().doorHint);
    disableButton("dor");
    swingDoor(kDoorOpen, "step13");
}

// The player may load the log.
void scene3::step13() {
    pulse(load().log, 1.03);
    arm<drag3>(load().log, load().armed);
}

// The first log is aboard.
void scene3::step14a() {
    log("ajkshfkashfkl");
    swingDoor(kDoorShut, "step14");
}

// The camera goes ahead to the second.
void scene3::step14() {
    attachToTruck("dor");
    glide("stageCamera", kSecondLogView, "step11");
}

// The second log is aboard.
void scene3::step16() {
    swingDoor(kDoorShut, "loadscene");
}

// The truck leaves for the sawmill.
void scene3::loadscene() {
    attachToTruck("dor");
    tween("truck", moveTo(kTruckExit).atSpeed(3).linear());
    spinWheels(80);
    counter = kOpening;
    celebrateAndRevealNext(kForestNextPlace);
}

void scene3::next_btn() {
    for (int number = 1; number <= 9; ++number) flag(stepFlag(number)) = false;
    silence("eng");
    hopTo("scene4");
}

void scene3::glide(Name name, Vec2 place, Name nextStep) const {
    tween(name, moveTo(place).over(kGlideTime).linear().then(nextStep));
}

// The working saw takes its place, unseen.
void scene3::prepare(const Cut& cut, int barOrder) const {
    put("mac2", cut.start);
    setOrder("bar2", barOrder);
}

void scene3::offer(const Cut& cut) const {
    show(cut.stepHint);
    arm<drag3>("mac", cut.armed);
}

// The idle saw takes over where the working one has stopped.
void scene3::leave(const Cut& cut) const {
    put("mac", cut.end);
    show("mac", "bar");
    hide("mac2", "bar2", cut.mark);
}

void scene3::swingDoor(float angle, Name nextStep) const {
    tween("dor", rotateTo({.x = angle}).over(2).linear().then(nextStep));
}

void scene3::attachToTruck(Name name) const {
    find(name).setParent(&find("truck"));
}

void scene3::detach(Name name) const {
    find(name).setParent(nullptr);
}

}  // namespace timberkin
