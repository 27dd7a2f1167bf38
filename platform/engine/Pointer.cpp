/*
 * Turns touches into button presses and a single drag. Each update first ends a drag whose finger
 * has lifted, then offers the new touches, then moves the drag. So another finger can start a drag
 * in the frame in which the last one ends, and a new drag gets its first `onDrag` right after
 * `onPress`.
 */
#include "platform/engine/Pointer.h"

#include <cmath>
#include <tuple>

#include "platform/engine/Physics.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"

namespace engine {
namespace {

// How good an object's claim to a press is.
struct Claim {
    float distance = 0;
    bool onPicture = false;
    int order = 0;

    // Distances of 9.900 and 9.905 count as equal, so the picture and then the order decide. Full
    // equality passes too, so in `pick` the later candidate wins a tie.
    bool atLeast(const Claim& other) const {
        if (std::abs(distance - other.distance) > kDepthTolerance) return distance < other.distance;
        return std::tie(onPicture, order) >= std::tie(other.onPicture, other.order);
    }
};

std::optional<Claim> claimOf(const Object& object, Vec2 point) {
    const auto* collider = object.find<BoxCollider>();
    const auto distance = collider ? collider->raycast(point) : std::nullopt;
    if (!distance) return std::nullopt;
    const auto* sprite = object.find<Sprite>();
    return Claim{*distance, sprite && sprite->covers(point), sprite ? sprite->order : 0};
}

}  // namespace

Pressable* Pointer::pick(Vec2 point) const {
    Pressable* winner = nullptr;
    Claim best;
    for (Pressable* candidate : world_.running<Pressable>()) {
        const auto claim = candidate->started() ? claimOf(candidate->object(), point) : std::nullopt;
        if (!claim || (winner && !claim->atLeast(best))) continue;
        winner = candidate;
        best = *claim;
    }
    return winner;
}

void Pointer::update() {
    if (dragged_ && !dragged_->running()) dragged_ = {};
    if (dragged_ && !world_.input().held(finger_)) std::exchange(dragged_, {})->onRelease();

    for (Touch& touch : world_.input().touches()) {
        if (touch.phase == TouchPhase::began) offer(touch);
    }
    follow();
}

void Pointer::offer(Touch& touch) {
    if (UiButton* button = UiButton::topmostAt(world_, touch.screen)) {
        touch.taken = true;
        button->press(touch.finger);
        return;
    }
    // During a drag, another finger can still press a button but can't start a second drag.
    if (dragged_) return;
    const Vec2 point = world_.screenToWorld(touch.screen);
    // A winner that isn't a Draggable leaves the touch untaken, yet still hides a Draggable behind
    // it.
    if (auto* draggable = dynamic_cast<Draggable*>(pick(point))) {
        touch.taken = true;
        dragged_ = draggable;
        finger_ = touch.finger;
        draggable->onPress(point);
    }
}

void Pointer::follow() {
    if (dragged_) dragged_->onDrag(world_.screenToWorld(world_.input().held(finger_)->screen));
}

}  // namespace engine
