#pragma once

#include "shell/Directions.h"

// Small behaviours that give an object a life of its own. Only the two that scroll have settings.

namespace timberkin {

// --- These issue one tween when they start. The tween outlives the behaviour. ---

// Bobs 0.2 units that way and back.
class BobEffect : public Component {
protected:
    explicit BobEffect(Vec2 way) : way_(way) {}

private:
    void onStart() override;

    Vec2 way_;
};

struct DownArrowEffect : BobEffect {
    DownArrowEffect() : BobEffect({0, -1}) {}
};
struct UpArrowEffect : BobEffect {
    UpArrowEffect() : BobEffect({0, 1}) {}
};
// These two back away from what their arrow points at.
struct LeftArrowEffect : BobEffect {
    LeftArrowEffect() : BobEffect({1, 0}) {}
};
struct RightArrowEffect : BobEffect {
    RightArrowEffect() : BobEffect({-1, 0}) {}
};

// Turns its object by some degrees at once, then issues the command.
class TweenEffect : public Component {
protected:
    explicit TweenEffect(TweenCommand command, float turn = 0) : command_(std::move(command)), turn_(turn) {}

private:
    void onStart() override;

    TweenCommand command_;
    float turn_;
};

// A slight breathing in width.
struct ArrowEffect : TweenEffect {
    ArrowEffect() : TweenEffect(scaleTo({.x = 0.98}).atSpeed(0.1).linear().pingPong()) {}
};
// A springy swelling.
struct ScaleBtnEffect : TweenEffect {
    ScaleBtnEffect() : TweenEffect(scaleTo(1.1).over(0.5).elastic().pingPong()) {}
};
// A quick wag.
struct ButtonEffect : TweenEffect {
    ButtonEffect() : TweenEffect(rotateTo({.z = -5}).atSpeed(45).linear().pingPong(), 5) {}
};
// A slow sway.
struct btnefc : TweenEffect {
    btnefc() : TweenEffect(rotateTo({.z = -10}).atSpeed(10).linear().pingPong(), 5) {}
};
// A twitch every half second.
struct btnefc1 : TweenEffect {
    btnefc1() : TweenEffect(shake({.x = -0.05}).over(0.0000001).delayed(0.5).linear().loop()) {}
};
// An endless clockwise spin.
struct LoopRotate : TweenEffect {
    LoopRotate() : TweenEffect(rotateTo({.z = -1080}).atSpeed(45).linear().loop()) {}
};
// A slow clockwise spin that lasts about twelve minutes.
struct Rotation : TweenEffect {
    Rotation() : TweenEffect(rotateTo({.z = -15000}).atSpeed(20).linear(), 5) {}
};

// --- These keep working ---

// Flashes its sprite: 0.2 s on, 0.2 s off.
class ReadyEffect : public Component {
    void onStart() override { startRoutine(flash()); }
    Routine flash();
};

// Hides and shows its sprite, each for up to a second.
class BlinkEffect : public Component {
    void onStart() override { startRoutine(blink()); }
    Routine blink();

    float time = 0;
};

// Deactivates its object 0.95 s after each time it is enabled.
class DisableAdUi : public Component {
    void onEnable() override;
    Routine waitAndLeave();
};

// Drifts along the object's own axes, by `speed` times `direction` a second.
class ScrollScript : public Component {
public:
    void configure(Settings& settings) override;

private:
    void onUpdate() override;

    Vec2 speed{3, 0};
    Vec2 direction{-1, 0};
};

// Scrolls its sprite's picture, by `speed` widths a second. It needs the particle objects "collision" and
// "partical1" in its scene.
class bgScrollling : public Script {
public:
    void configure(Settings& settings) override { settings.read("speed", speed); }

private:
    void onStart() override;
    void onUpdate() override;
    void onDisable() override;

    float speed = 0;
    Vec2 savedOffset{};
    const Picture* material_ = nullptr;
};

// Destroys whatever enters its trigger. On "crack1" to "crack11" it also starts that crack's particles.
class CollisionScript : public Component {
public:
    void onTriggerEnter(Object& other) override;
};

}  // namespace timberkin
