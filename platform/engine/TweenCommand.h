#pragma once

#include <optional>
#include <string>

#include "platform/engine/Ease.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Ref.h"

namespace engine {

class Object;

enum class TweenKind { Move, Scale, Rotate, Shake };
enum class LoopMode { none, loop, pingPong };

// Targets for some of the axes; the others are left alone.
struct Axes {
    std::optional<float> x{};
    std::optional<float> y{};
    std::optional<float> z{};

    bool operator==(const Axes&) const = default;
};

// One animation of one object. Begin with a function below and read on from left to right:
//
//     tween(truck, moveTo({8.83, 0.14}).atSpeed(2).linear().then("step12"));
struct TweenCommand {
    TweenKind kind = TweenKind::Move;
    Axes axes;
    float time = 1;
    std::optional<float> speed{};  // units or degrees a second, in place of `time`
    float delay = 0;               // waited again before every cycle of a loop
    EaseCurve easeType = EaseCurve::easeOutExpo;
    LoopMode loopType = LoopMode::none;
    std::string onComplete{};  // the step to run at the end; empty for none
    Ref<Object> onCompleteTarget{};

    TweenCommand over(float seconds) const { return with(&TweenCommand::time, seconds); }
    TweenCommand atSpeed(float perSecond) const { return with(&TweenCommand::speed, perSecond); }
    TweenCommand delayed(float seconds) const { return with(&TweenCommand::delay, seconds); }
    TweenCommand eased(EaseCurve curve) const { return with(&TweenCommand::easeType, curve); }
    TweenCommand linear() const { return eased(EaseCurve::linear); }
    TweenCommand elastic() const { return eased(EaseCurve::easeOutElastic); }
    TweenCommand loop() const { return with(&TweenCommand::loopType, LoopMode::loop); }
    TweenCommand pingPong() const { return with(&TweenCommand::loopType, LoopMode::pingPong); }
    TweenCommand then(std::string_view step) const { return with(&TweenCommand::onComplete, step); }

    bool operator==(const TweenCommand&) const = default;

private:
    template <class Field, class T>
    TweenCommand with(Field TweenCommand::*field, T value) const {
        TweenCommand changed = *this;
        changed.*field = value;
        return changed;
    }
};

// To a world position.
inline TweenCommand moveTo(Vec2 point) {
    return {TweenKind::Move, {point.x, point.y}};
}
inline TweenCommand moveToPosition(Vec3 position) {
    return {TweenKind::Move, {position.x, position.y, position.z}};
}

// To a local scale: in x and y alike, or by axis.
inline TweenCommand scaleTo(float size) {
    return {TweenKind::Scale, {size, size}};
}
inline TweenCommand scaleTo(Axes sizes) {
    return {TweenKind::Scale, sizes};
}

// To angles in degrees. A target more than half a turn away is brought one whole turn nearer.
inline TweenCommand rotateTo(Axes angles) {
    return {TweenKind::Rotate, angles};
}

// A jitter that dies away and leaves the object where it was.
inline TweenCommand shake(Axes amplitudes) {
    return {TweenKind::Shake, amplitudes};
}

}  // namespace engine
