/*
 * Works out at each press, drop and release whether the held object is the decoration whose turn
 * is armed or the root of the finished group, and does nothing if it is neither. A drop inside the
 * matching area snaps the object, clears its armed flag, gives the reward and sends scene13 its
 * next step. The root decoration can take both roles in turn, so the flags tell them apart, not
 * the name.
 */
#include "scenes/finishing/drag13.h"

namespace timberkin {
namespace {

constexpr int kWaitingOrder = 5;
constexpr int kHeldOrder = 100;
constexpr int kHeldGroupOrder = 155;
constexpr int kLoadedGroupOrder = 70;

}  // namespace

void drag13::onCreate() {
    DragScript::onCreate();
    plan = ordered(kDecorPlans);
}

void drag13::pressRows() {
    if (const auto turn = turnInHand()) {
        lift(kHeldOrder);
        downArrow(plan->decorations[*turn].hint);
    } else if (loading()) {
        hide("Arrow1");
        lift(kHeldGroupOrder);
        setGroupOrder(kHeldGroupOrder);
        setOrder("cart", kCartUnderOrder);
        downArrow(kLoadingHint);
    }
}

void drag13::dropRows() {
    if (const auto turn = turnInHand()) {
        const Decoration& decoration = plan->decorations[*turn];
        if (decoration.area.contains(object().position())) decorate(decoration, kTurns[*turn]);
    } else if (loading() && kLoadingArea.contains(object().position())) {
        load();
    }
}

void drag13::releaseRows() {
    if (turnInHand()) {
        hide("Arrow");
        lower(kWaitingOrder);
    } else if (loading()) {
        hide("Arrow");
        show("Arrow1");
        lower(kPlacedOrder);
        setGroupOrder(kPlacedOrder);
        setOrder("cart", kCartInFrontOrder);
    }
}

// If this is the decoration whose turn it is: its index.
std::optional<std::size_t> drag13::turnInHand() const {
    // A null plan ends the loop before its first pass, so no turn is found.
    for (std::size_t turn = 0; plan && turn < plan->decorations.size(); ++turn) {
        if (flag(kTurns[turn].armed) && name() == plan->decorations[turn].name) return turn;
    }
    return std::nullopt;
}

bool drag13::loading() const {
    return plan && flag(kLoadingArmed) && name() == plan->piece.root;
}

void drag13::decorate(const Decoration& decoration, const Turn& turn) {
    object().setLocalPosition(decoration.snap);
    // With the flag down, turnInHand() skips this turn, so a later releaseRows() doesn't replace
    // placedOrder with kWaitingOrder.
    flag(turn.armed) = false;
    setOrder(name(), decoration.placedOrder);
    reward(decoration.reward);
    remove();
    find("scene13").send(turn.placedStep);
    hide("Arrow");
}

void drag13::load() {
    object().setLocalPosition(plan->loadedSnap);
    // Were this still set, releaseRows() would show Arrow1 again and move the group from 70 to
    // kPlacedOrder.
    flag(kLoadingArmed) = false;
    setGroupOrder(kLoadedGroupOrder);
    reward(plan->loadedReward);
    remove();
    find("scene13").send("step11");
    hide("Arrow1", "Arrow");
}

void drag13::setGroupOrder(int order) const {
    for (const Decoration& decoration : plan->decorations) setOrder(decoration.name, order);
}

}  // namespace timberkin
