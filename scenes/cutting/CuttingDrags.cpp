/*
 * Carries a held object through press, drop and release. The base class reads the armed group from
 * the flags, does the shared work on hints, position and flag, and calls pickUp, setToWork or
 * putBack for what differs between saw and machine. A good drop clears the flag and sends the
 * scene its first path step; from there the scene's own steps move the tool. The sheet shares the
 * saw's class but branches to handlers of its own.
 */
#include "scenes/cutting/CuttingDrags.h"

namespace timberkin {
namespace {

constexpr Vec2 kOffTheBench{-9.15, 0};

}  // namespace

// --- Either tool ---

void CuttingDrag::pressRows() {
    const std::optional<int> group = plan_.armedGroup();
    if (!group) return;
    hideStepHints(*group);
    pickUp(*group);
    downArrow(plan_.plank(*group).hint);
}

void CuttingDrag::dropRows() {
    const std::optional<int> group = plan_.armedGroup();
    // A drop outside the area changes nothing here, so the group stays armed for another try.
    if (!group || !plan_.plank(*group).drop.contains(object().position())) return;
    put(name(), plan_.plank(*group).snap);
    flag(stepFlag(*group)) = false;
    setToWork(*group);
    disarmTools();
    // For group 2 this sends "step12" from the saw and "step12a" from the machine.
    find(plan_.scene).send(plan_.markStep(*group, tool_, 1));
    hide("Arrow");
    hideStepHints(*group);
}

void CuttingDrag::releaseRows() {
    putBack();
    hide("Arrow");
    show("Arrow1", "Arrow2");
}

void CuttingDrag::hideStepHints(int group) const {
    if (plan_.quirksOf(group).otherHintStays) {
        // Arrow1 belongs to the saw and Arrow2 to the machine.
        hide(tool_ == CuttingTool::saw ? "Arrow1" : "Arrow2");
    } else {
        hide("Arrow1", "Arrow2");
    }
}

void CuttingDrag::disarmTools() const {
    for (const Name tool : {"mac", "saw"}) {
        find(tool).remove<CuttingDrag>();
        find(tool).remove<BoxCollider>();
    }
}

// --- The saw ---

void SawDrag::pickUp(int group) {
    lift(plan().quirksOf(group).sawHeldOrder);
}

void SawDrag::setToWork(int group) {
    setOrder("saw", plan().quirksOf(group).sawDroppedOrder);
    reward(plan().plank(group).sawReward);
}

void SawDrag::putBack() {
    lower(CuttingPlan::kRestingOrder);
}

// --- The sheet ---

void SawDrag::pressWood() const {
    const CuttingPlan::Wood& wood = plan().wood;
    lift(wood.heldOrder);
    if (wood.hint) downArrow(*wood.hint);
}

void SawDrag::dropWood() {
    if (!accepts(CuttingPlan::kWoodArmed, plan().wood.drop)) return;
    reward(plan().wood.reward);  // first, so that its burst is still in view
    put("ch_wood", kOffTheBench);
    flag(CuttingPlan::kWoodArmed) = false;
    setOrder("ch_wood", CuttingPlan::kRestingOrder);
    remove();
    find(plan().scene).send("step103");
    hide("Arrow", "Arrow3");
}

void SawDrag::releaseWood() const {
    lower(CuttingPlan::kRestingOrder);
    hide("Arrow");
    show("Arrow3");
}

// --- The machine ---

void MachineDrag::pickUp(int /*group*/) {
    lift(CuttingPlan::kHeldOrder);
    stackPartsAt(CuttingPlan::kHeldOrder);
    animate("rot");
    play("macsound");
}

// The idle machine waits, hidden, at the snap point while "mac2" does the cutting.
void MachineDrag::setToWork(int group) {
    // Takes the same snap point as "mac", so the swap of sprites does not show as a jump.
    put("mac2", plan().plank(group).snap);
    play("macsounds");
    hide("rot", "br", "mac");
    show("mac2");
    stackPartsAt(plan().quirksOf(group).machineDroppedOrder);
    reward(plan().plank(group).machineReward);
    // Ends "macsound", the sound of holding; "macsounds", begun above, runs on until the scene
    // silences it.
    switchOff();
}

void MachineDrag::putBack() {
    lower(CuttingPlan::kRestingOrder);
    stackPartsAt(CuttingPlan::kRestingOrder);
    switchOff();
}

// The blade lies just under the body, and the guard just over it.
void MachineDrag::stackPartsAt(int order) const {
    // Order 60 puts "rot" at 59, "mac" at 60 and "br" at 61.
    setOrder("rot", order - 1);
    setOrder("mac", order);
    setOrder("br", order + 1);
}

void MachineDrag::switchOff() const {
    stopAnimating("rot");
    silence("macsound");
}

}  // namespace timberkin
