/*
 * Queues the host's events and replays them at the start of each frame, changing a finger's phase
 * at most once a frame. An event that comes too soon goes back into the queue, and so do later
 * ones of that finger, which keeps them in order.
 */
#include "platform/engine/Input.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

template <class Touches>
auto* findFinger(Touches& touches, int finger) {
    const auto found = std::ranges::find(touches, finger, &Touch::finger);
    return found == touches.end() ? nullptr : &*found;
}

}  // namespace

void Input::cancelAll() {
    // Presses still waiting are dropped unseen, while touches already begun end through the queue,
    // in the next frame.
    queue_.clear();
    for (const Touch& touch : touches_) queue_.push_back({touch.finger, {}, TouchPhase::cancelled});
}

void Input::beginFrame() {
    backKeyReleased_ = std::exchange(backKeyQueued_, false);
    std::erase_if(touches_, [](const Touch& touch) { return !touch.down(); });
    for (Touch& touch : touches_) touch.phase = TouchPhase::held;

    for (const Touch& event : std::exchange(queue_, {})) {
        // The exchange emptied the queue, so it now holds just the events put back in this pass. A
        // press and release reported together thus become began in this frame and ended in the
        // next.
        const bool behindAnother = findFinger(queue_, event.finger) != nullptr;
        if (behindAnother || !apply(event)) queue_.push_back(event);
    }
}

bool Input::apply(const Touch& event) {
    Touch* touch = findFinger(touches_, event.finger);
    if (!touch) {
        if (event.phase == TouchPhase::began) touches_.push_back(event);
        // A move or release of a finger that isn't down counts as handled and is dropped.
        return true;
    }
    if (touch->phase != TouchPhase::held) return false;
    if (event.phase == TouchPhase::began) {
        // Its release was lost. End the old touch now and begin the new one in the next frame.
        touch->phase = TouchPhase::cancelled;
        return false;
    }
    touch->phase = event.phase;
    // Releases and cancellations carry no point, so the touch keeps its last one.
    if (event.phase == TouchPhase::held) touch->screen = event.screen;
    return true;
}

const Touch* Input::held(int finger) const {
    const Touch* touch = findFinger(touches_, finger);
    return touch && touch->down() ? touch : nullptr;
}

}  // namespace engine
