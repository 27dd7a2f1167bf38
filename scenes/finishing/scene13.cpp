#include "scenes/finishing/scene13.h"

#include "scenes/finishing/drag13.h"

namespace timberkin {
namespace {

constexpr Vec2 kPinBoard{-2.7704, 1.13905};
constexpr Vec2 kTrolleyStop{-2.14, -1.61};
constexpr Vec2 kTrolleyExit{7.32, -1.61};
constexpr float kSmallSize = 0.5;
constexpr float kSmallPulse = 0.53;
constexpr float kBeat = 0.5;  // seconds for a flight, a growth or a pause

}  // namespace

scene13::scene13() {
    addTurn(0, {"step1", EaseCurve::easeInElastic, "step2", "step4"});
    addTurn(1, {"step4", EaseCurve::easeOutElastic, "step5", "step7"});
    addTurn(2, {"step7", EaseCurve::easeOutElastic, "step8", "step10"});
    addStep("step10", [this] { after(kBeat, "prev"); });
    addStep("prev", &scene13::prev);
    addStep("btn", &scene13::btn);
    addStep("step11", &scene13::step11);
    addStep("loadscene", [this] {
        celebrate();
        revealNext();
    });
    addStep("next_btn", [this] { hopTo("scene15"); });
}

// The piece that was ordered stands on the rug, in the player's colours. The others and their decorations
// stay out of view.
void scene13::onCreate() {
    for (const DecorPlan* other : notOrdered(kDecorPlans)) {
        setAside(other->piece.name);
        for (const Decoration& decoration : other->decorations) setAside(decoration.name);
    }
    const DecorPlan* plan = ordered(kDecorPlans);
    if (!plan) return;
    put(plan->piece.name, plan->place);
    for (const Coat& coat : kCoats) show(plan->piece.pickedLayer(coat));
    if (!plan->waitsSmall) return;
    for (const Decoration& decoration : plan->decorations)
        tween(decoration.name, scaleTo(kSmallSize).linear());
}

void scene13::addTurn(std::size_t turn, const TurnSteps& steps) {
    // A step that does nothing for a piece without this decoration.
    const auto addTurnStep = [this, turn](Name step, auto act) {
        addStep(std::string(step), [turn, act] {
            const DecorPlan* plan = ordered(kDecorPlans);
            if (plan && turn < plan->decorations.size()) act(*plan, plan->decorations[turn].name);
        });
    };

    // It flies to the pin board.
    addTurnStep(steps.flyIn, [this, steps](const DecorPlan& /*plan*/, Name decoration) {
        tween(decoration, moveTo(kPinBoard).over(kBeat).eased(steps.flight).then(steps.arm));
    });

    // It asks to be picked up.
    addTurnStep(steps.arm, [this, turn](const DecorPlan& plan, Name decoration) {
        plan.waitsSmall ? pulse(decoration, kSmallPulse) : pulse(decoration);
        arm<drag13>(decoration, kTurns[turn].armed);
    });

    // It is in place and grows to its full size. A piece with only two goes straight on to the trolley.
    addTurnStep(kTurns[turn].placedStep, [this, turn, steps](const DecorPlan& plan, Name decoration) {
        const bool secondOfTwo = turn == 1 && plan.decorations.size() == 2;
        tween(decoration, scaleTo(1).over(kBeat).linear().then(secondOfTwo ? "prev" : steps.next));
    });
}

// The piece and its decorations become one group, and the trolley comes for it.
void scene13::prev() {
    const DecorPlan* plan = ordered(kDecorPlans);
    if (!plan) return;
    Object& root = find(plan->piece.root);
    find(plan->piece.name).setParent(&root);
    for (const Decoration& decoration : plan->decorations) {
        if (decoration.name != plan->piece.root) find(decoration.name).setParent(&root);
    }
    setOrder("cart", kCartInFrontOrder);
    tween("troly", rollTo(kTrolleyStop).then("btn"));
    spinWheels(kTrolleyWheelSpeed);
}

// The trolley has stopped: the group may be loaded.
void scene13::btn() {
    stopWheels();
    if (const Piece* piece = ordered(kPieces)) {
        show("Arrow1");
        arm<drag13>(piece->root, kLoadingArmed);
    }
}

// It is on board and rolls away.
void scene13::step11() {
    if (const Piece* piece = ordered(kPieces)) {
        find(piece->root).setParent(&find("troly"));
        tween("troly", rollTo(kTrolleyExit));
        spinWheels(kTrolleyWheelSpeed);
    }
    after(kBeat, "loadscene");
}

}  // namespace timberkin
