#include "scenes/opening/drag3.h"

namespace timberkin {

using forest::Cut;
using forest::kCuts;
using forest::kLoads;
using forest::Load;

namespace {

constexpr float kBiteTime = 0.1;
constexpr float kCutTime = 3;

constexpr int kHeldOrder = 170;
constexpr int kLyingLogOrder = 3;
constexpr int kSpentLogOrder = 1;
constexpr Vec2 kSpentLogPlace{-0.66, -2.15};

bool isFirst(const Cut& cut) {
    return &cut == &kCuts.front();
}

}  // namespace

drag3::drag3() {
    addStep("call", &drag3::call);
    for (const Cut& cut : kCuts) addStep(std::string(cut.completion), [this, &cut] { finish(cut); });
}

void drag3::pressRows() {
    if (const Cut* cut = armedCut()) startSaw(*cut);
    if (const Load* load = armedLoad()) {
        lift(kHeldOrder);
        sprite(load->loadedLog).setAlpha(0.5);
    }
}

void drag3::dropRows() {
    if (const Cut* cut = armedCut(); cut && accepts(cut->armed, cut->dropArea)) bite(*cut);
    if (const Load* load = armedLoad(); load && accepts(load->armed, load->dropArea)) putOnTruck(*load);
}

void drag3::releaseRows() {
    if (const Cut* cut = armedCut()) abandon(*cut);
    if (const Load* load = armedLoad()) {
        lower(kLyingLogOrder);
        hide(load->loadedLog);
    }
}

const Cut* drag3::armedCut() const {
    for (const Cut& cut : kCuts) {
        if (name() == "mac" && flag(cut.armed)) return &cut;
    }
    return nullptr;
}

const Load* drag3::armedLoad() const {
    for (const Load& load : kLoads) {
        if (name() == load.log && flag(load.armed)) return &load;
    }
    return nullptr;
}

// The saw runs from the moment it is picked up.
void drag3::startSaw(const Cut& cut) const {
    log(isFirst(cut) ? "down" : "down2");
    hide(cut.stepHint);
    setSawOrder(kHeldOrder, kHeldOrder - 1);
    animate("bar2", "bar");
    play("macs", "click");
    downArrow(cut.hint);
}

// Runs in every frame that the saw is held at the cut. Moving it away again undoes nothing.
void drag3::bite(const Cut& cut) {
    put("mac", cut.snap);
    hide("mac", "bar");
    show("mac2", "bar2");
    log("p30treu");
    flag(cut.running) = true;
    after(kBiteTime, "call");
    setSawOrder(30, 21);
    log("p30treu");
    hide(cut.stepHint, "Arrow");
}

// The saw eats into the trunk. Repeats do no harm: a command equal to the running one is ignored.
void drag3::call() {
    for (const Cut& cut : kCuts) {
        if (!flag(cut.running)) continue;
        log(isFirst(cut) ? "mac vove" : "mac vove2");
        tween("mac2", moveTo(cut.end).over(kCutTime).linear().then(cut.completion));
        emit("macp");
    }
}

// The saw is through, and leaves the player's hand.
void drag3::finish(const Cut& cut) {
    log(std::string(cut.completion));
    flag(cut.running) = false;
    flag(cut.armed) = false;
    remove();
    object().remove<BoxCollider>();
    find("scene3").send(cut.sceneStep);
    stopSaw();
    reward(cut.reward);
}

// Let go too soon: the cut stays armed, and starts from the beginning next time.
void drag3::abandon(const Cut& cut) const {
    log("up");
    stopTweens("mac2");
    put("mac2", cut.start);
    show("mac", "bar", cut.stepHint);
    hide("mac2", "bar2", "Arrow");
    setSawOrder(10, 9);
    stopSaw();
    flag(cut.running) = false;
}

void drag3::stopSaw() const {
    stopAnimating("bar", "bar2");
    stopEmitting("macp");
    silence("macs");
}

void drag3::setSawOrder(int body, int bar) const {
    setOrder("mac", body);
    setOrder("bar", bar);
}

// The log gives way to its twin, which rides with the truck.
void drag3::putOnTruck(const Load& load) {
    remove();
    show(load.loadedLog);
    hide(load.log);
    put(load.log, kSpentLogPlace);
    setOrder(load.log, kSpentLogOrder);
    find("scene3").send(load.sceneStep);
    log("bow;_drag");
    reward(load.reward, find(load.loadedLog).position());
    flag(load.armed) = false;
}

}  // namespace timberkin
