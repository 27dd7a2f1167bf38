/*
 * Drives a component through its life and passes its requests on to the world's scheduler, tweens
 * and event record. Waking, enabling and removal all go through refresh, which compares the state
 * wanted with the last one told and calls onEnable or onDisable only on a change.
 */
#include "platform/engine/Component.h"

#include "platform/engine/World.h"

namespace engine {

World& Component::world() const {
    return object_->world();
}

void Component::setEnabled(bool enabled) {
    enabled_ = enabled;
    refresh();
}

void Component::wake() {
    if (awake_ || !alive()) return;
    awake_ = true;
    onCreate();
    refresh();
}

void Component::refresh() {
    const bool running = awake_ && alive() && enabled_ && object_->active();
    if (running == running_) return;
    // Stored before the callback, so that a refresh from within onEnable or onDisable sees the new
    // state and doesn't call it again.
    running_ = running;
    if (running) {
        onEnable();
    } else {
        onDisable();
    }
}

void Component::remove() {
    if (!alive()) return;
    // Dying comes first: refresh then finds the component not alive and calls onDisable if it was
    // running, ahead of onDestroy. One that never woke gets neither.
    die();
    world().somethingWasRemoved_ = true;
    refresh();
    if (awake_) onDestroy();
}

void Component::addStep(std::string name, std::function<void()> step) {
    // Adding a step under a name already in use replaces the earlier one.
    steps_[std::move(name)] = [step = std::move(step)](const Argument&) {
        step();
        return true;
    };
}

bool Component::receive(std::string_view step, const Argument& argument) {
    const auto found = steps_.find(step);
    return found != steps_.end() && found->second(argument);
}

void Component::after(float seconds, std::string step) {
    // The name is looked up when the delay ends, not now, so a missing step is reported only then.
    world().scheduler().delay(*this, seconds, [this, step = std::move(step)] {
        if (!receive(step)) world().reportMissing(concat("step \"", step, "\" of ", className()));
    });
}

void Component::tween(Object& target, TweenCommand command) const {
    command.onCompleteTarget = object_;
    world().tweens().issue(target, command);
}

void Component::startRoutine(Routine routine) {
    // On an inactive object the routine is dropped, not kept for later.
    if (object_->active()) world().scheduler().start(*this, std::move(routine));
}

void Component::stopAllRoutines() {
    world().scheduler().stopRoutines(*this);
}

Wait Component::waitSeconds(float seconds) const {
    const Clock& clock = world().clock();
    // The due frame is fixed when the wait is made: 0.1 seconds asked for at frame 100 is 6
    // frames, so it ends at frame 106.
    return Wait([&clock, due = clock.frame + framesIn(seconds)] { return clock.frame >= due; });
}

Object& Component::find(std::string_view name) const {
    return world().find(name);
}

void Component::log(const std::string& line) const {
    world().record(Event::log, line);
}

void Component::logError(const std::string& line) const {
    world().record(Event::error, line);
}

}  // namespace engine
