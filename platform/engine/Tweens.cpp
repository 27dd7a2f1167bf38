/*
 * Runs animations frame by frame, from issue() to a last step sent to a target. update() advances
 * each tween that is active, not paused and issued in an earlier frame; advance() waits out the
 * delay, fixes both ends once, applies the eased value and closes the cycle. A tween is ended by
 * clearing its object, and the entry is removed only after update() has gone through the list.
 */
#include "platform/engine/Tweens.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/engine/Object.h"

namespace engine {
namespace {

// A shake must be on screen for a frame before it is undone, however short it is meant to be.
constexpr double kShortestShake = 2 * kFrameTime;

// `values` on the axes that are given, and `rest` on the others.
Vec3 select(const Axes& axes, Vec3 values, Vec3 rest) {
    return {axes.x ? values.x : rest.x, axes.y ? values.y : rest.y, axes.z ? values.z : rest.z};
}

Vec3 valuesOf(const Axes& axes) {
    return {axes.x.value_or(0), axes.y.value_or(0), axes.z.value_or(0)};
}

// From 350 to 10 the target becomes 370, and from 10 to 350 it becomes -10, so both turn by 20
// degrees.
float shortWay(float from, float to) {
    if (to - from < -180) return to + 360;
    if (to - from > 180) return to - 360;
    return to;
}

Vec3 currentValue(const Object& object, TweenKind kind) {
    switch (kind) {
        case TweenKind::Scale: return object.local().scale;
        case TweenKind::Rotate: return object.angles();
        default: return object.position3();
    }
}

}  // namespace

void Tweens::issue(Object& object, const TweenCommand& command) {
    for (Tween& tween : tweens_) {
        if (tween.object.get() != &object || tween.command.kind != command.kind) continue;
        // Repeating the same command leaves the running tween alone, so it can be issued every
        // frame without starting over. A different command of the same kind replaces it.
        if (tween.command == command) return;
        // Cleared and not erased, because a step sent from endCycle() may come here while update()
        // is still walking the list.
        tween.object = {};
    }
    tweens_.push_back({&object, command, clock_.frame});
}

void Tweens::setPaused(const Object& object, bool paused) {
    for (Tween& tween : tweens_) {
        if (tween.object.get() == &object) tween.paused = paused;
    }
}

void Tweens::stop(const Object& object) {
    for (Tween& tween : tweens_) {
        if (tween.object.get() == &object) tween.object = {};
    }
}

void Tweens::update() {
    for (Tween& tween : tweens_) {
        if (tween.object && tween.object->active() && !tween.paused && tween.issueFrame < clock_.frame) {
            advance(tween);
        }
    }
    tweens_.remove_if([](const Tween& tween) { return !tween.object; });
}

void Tweens::advance(Tween& tween) {
    const std::int64_t frames = ++tween.frames - framesIn(tween.command.delay);
    if (frames <= 0) return;
    // The start is read after the delay, not at issue, so whatever moved the object meanwhile
    // counts. Later cycles keep the same two ends.
    if (!tween.begun) begin(tween);

    const bool over = frames >= framesIn(tween.duration);
    // The last frame is set to exactly 1, so that the tween lands on its target even if the
    // duration is not a whole number of frames.
    const float progress =
        over ? 1 : static_cast<float>(static_cast<double>(frames) * kFrameTime / tween.duration);
    apply(tween, tween.backwards ? 1 - progress : progress);
    if (over) endCycle(tween);
}

void Tweens::begin(Tween& tween) {
    const TweenCommand& command = tween.command;
    tween.begun = true;
    tween.from = currentValue(*tween.object, command.kind);
    // An axis without a target ends where it starts, and so adds nothing to the distance that a
    // speed is measured over.
    tween.to = select(command.axes, valuesOf(command.axes), tween.from);
    if (command.kind == TweenKind::Rotate) {
        for (int axis = 0; axis < 3; ++axis) tween.to[axis] = shortWay(tween.from[axis], tween.to[axis]);
    }
    // At a speed of 2, going from (0, 0) to (3, 4) takes 5 / 2 = 2.5 seconds. An absent speed
    // compares as less than 0, which leaves the given time.
    tween.duration =
        command.speed > 0.0f ? glm::distance(tween.from, tween.to) / *command.speed : command.time;
    if (command.kind == TweenKind::Shake) tween.duration = std::max<double>(command.time, kShortestShake);
}

void Tweens::apply(const Tween& tween, float progress) {
    Object& object = *tween.object;
    const Axes& axes = tween.command.axes;
    const Vec3 value = glm::mix(tween.from, tween.to, ease(tween.command.easeType, progress));
    switch (tween.command.kind) {
        // Axes without a target are read afresh, so something else may move the object along them
        // meanwhile.
        case TweenKind::Move: object.setPosition3(select(axes, value, object.position3())); break;
        case TweenKind::Scale: object.local().scale = select(axes, value, object.local().scale); break;
        // All three angles are set: read back on the way, they may have changed to another form.
        case TweenKind::Rotate: object.local().angles = select(axes, value, tween.from); break;
        case TweenKind::Shake: {
            const Vec3 jolt{random_.between(-1, 1), random_.between(-1, 1), random_.between(-1, 1)};
            // Each jolt is measured from the start and not from the last place, so the jitter
            // can't drift; at progress 1 it is zero.
            object.setPosition3(
                select(axes, tween.from + valuesOf(axes) * jolt * (1 - progress), object.position3()));
            break;
        }
    }
}

void Tweens::endCycle(Tween& tween) {
    const TweenCommand& command = tween.command;
    // Counting from 0 again also brings the delay back.
    tween.frames = 0;
    switch (command.loopType) {
        case LoopMode::pingPong: tween.backwards = !tween.backwards; break;
        case LoopMode::loop:
            // The object returns to its start at once and waits there through any delay. A shake
            // is left out, as progress 0 would be its strongest jolt.
            if (command.kind != TweenKind::Shake) apply(tween, 0);
            break;
        case LoopMode::none:
            // Cleared before the step is sent: the step may issue this same command again, and
            // issue() would otherwise take it for one still running.
            tween.object = {};
            if (!command.onComplete.empty() && command.onCompleteTarget) {
                command.onCompleteTarget->send(command.onComplete);
            }
            break;
    }
}

}  // namespace engine
