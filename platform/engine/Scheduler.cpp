/*
 * Runs delayed calls and routines by frame number. An empty owner marks an entry as ended, whether
 * it ran, was stopped or lost its component; `sweep` frees it later, since the entry may still be
 * in use when it ends.
 */
#include "platform/engine/Scheduler.h"

#include "platform/engine/Component.h"

namespace engine {

void Scheduler::delay(Component& owner, double seconds, std::function<void()> call) {
    // In frame 100, a delay of 0 seconds is due in frame 101.
    delayed_.push_back(
        {&owner, clock_.frame + std::max<std::int64_t>(1, framesIn(seconds)), std::move(call)});
}

void Scheduler::start(Component& owner, Routine routine) {
    routines_.push_back({&owner, clock_.frame, std::move(routine)});
    routines_.back().advance();
}

void Scheduler::Running::advance() {
    if (owner && routine.advance()) owner = {};
}

void Scheduler::stopRoutines(const Component& owner) {
    for (Running& running : routines_) {
        if (running.owner.get() == &owner) running.owner = {};
    }
}

void Scheduler::update() {
    for (Delayed& delayed : delayed_) {
        if (delayed.dueFrame <= clock_.frame && std::exchange(delayed.owner, {})) delayed.call();
    }
    for (Running& running : routines_) {
        // A routine started in this frame has already run to its first wait.
        if (running.startFrame < clock_.frame) running.advance();
    }
}

void Scheduler::sweep() {
    delayed_.remove_if([](const Delayed& delayed) { return !delayed.owner; });
    routines_.remove_if([](const Running& running) { return !running.owner; });
}

}  // namespace engine
