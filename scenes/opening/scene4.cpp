#include "scenes/opening/scene4.h"

#include <array>

#include "shell/Effects.h"

namespace timberkin {
namespace {

constexpr int kPasses = 3;
constexpr int kRollers = 12;
constexpr float kCutTime = 3;
constexpr float kPlankTime = 3;
constexpr float kNeedleTime = 0.5;
constexpr float kNeedleAtWork = -160;

constexpr Vec2 kLogView{-4.72, 0};
constexpr Vec2 kMachineView{1.46, 0};
constexpr Vec2 kPlankView{4.66, 0};

constexpr Vec2 kLogStart{-12.16, -1.7781};
constexpr Vec2 kLogEnd{1.4751, -1.7781};
constexpr Vec2 kPlankStart{1.49, -1.8013};
constexpr Vec2 kPlankEnd{11.92, -1.8013};

}  // namespace

scene4::scene4() {
    addStep("step", &scene4::step);
    addStep("step1", &scene4::step1);
    addStep("step2", &scene4::step2);
    addStep("step3", &scene4::step3);
    addStep("btn_on", &scene4::btn_on);
    addStep("step4", &scene4::step4);
    addStep("step5", &scene4::step5);
    addStep("step6", &scene4::step6);
    addStep("step7", &scene4::step7);
    addStep("btn_off", &scene4::btn_off);
    addStep("step8", &scene4::step8);
    addStep("loadscene", &scene4::loadscene);
    addStep("next_btn", &scene4::next_btn);
}

// A pass begins: the conveyor starts, and the camera goes to meet the log.
void scene4::step() {
    animate("belt");
    play("belts");
    pan(kLogView, 1, "step1");
    for (Object* roller : rollers()) {
        roller->ensure<Rotation>();
        roller->resumeTweens();
    }
}

// The log rides into the machine.
void scene4::step1() {
    put("log1", kLogStart);
    tween("log1", moveTo(kLogEnd).over(5).linear().then("step2"));
}

// The camera follows it.
void scene4::step2() {
    pan(kMachineView, 2, "step3");
}

// All stands still until the player switches on.
void scene4::step3() {
    for (Object* roller : rollers()) roller->pauseTweens();
    waitForSwitch("on");
}

// The machine cuts.
void scene4::btn_on() {
    for (Object* roller : rollers()) roller->resumeTweens();
    animate("belt", "blade");
    play("belts", "macs");
    disableButton("on");
    show("off", "glite");
    hide("Arrow1", "on", "rlite");
    tween("ned", rotateTo({.z = kNeedleAtWork}).over(kNeedleTime).linear());
    emit("macp");
    after(kCutTime, "step4");
}

// The plank rides out.
void scene4::step4() {
    stopEmitting("macp");
    silence("macs");
    stopAnimating("blade");
    put("ph1", kPlankStart);
    tween("ph1", moveTo(kPlankEnd).over(kPlankTime).linear());
    after(0.1, "step5");
}

// The camera sees it off. One plank is enough to move on with.
void scene4::step5() {
    pan(kPlankView, 1);
    show("next");
    enableButton("next");
    after(kPlankTime, "step6");
}

// Back to the machine,
void scene4::step6() {
    pan(kMachineView, 2, "step7");
}

// for the player to switch off.
void scene4::step7() {
    waitForSwitch("off");
}

// The machine winds down.
void scene4::btn_off() {
    animate("belt");
    disableButton("off");
    show("on", "rlite");
    hide("Arrow1", "off", "glite");
    tween("ned", rotateTo({.z = 0}).over(kNeedleTime).linear());
    after(0.1, "step8");
}

// The pass is over.
void scene4::step8() {
    const bool wasLast = counter++ >= kPasses;
    if (!wasLast) {
        for (Object* roller : rollers()) roller->pauseTweens();
    }
    after(0.5, wasLast ? "loadscene" : "step");
}

// All three planks are cut.
void scene4::loadscene() {
    stopAnimating("belt");
    play("greet1");
    celebrate();
    show("next");
}

void scene4::next_btn() {
    disableButton("next");
    const int choice = game().choice;
    if (choice < kChair || choice > kCabinet) return;
    log(concat("choice", choice));
    leaveFor(kCuttingScenes.at(choice - kChair));
}

void scene4::pan(Vec2 view, float seconds, Name nextStep) const {
    tween("stageCamera", moveTo(view).over(seconds).linear().then(nextStep));
}

std::vector<Object*> scene4::rollers() const {
    std::vector<Object*> found;
    for (int number = 1; number <= kRollers; ++number) found.push_back(&find(concat("t", number)));
    return found;
}

void scene4::waitForSwitch(Name button) const {
    stopAnimating("belt");
    silence("belts");
    show("Arrow1");
    enableButton(button);
}

}  // namespace timberkin
