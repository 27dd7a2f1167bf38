/*
 * Animates objects by one tween issued at the start, by a routine that sleeps between changes, or
 * by an update each frame. Collisions work differently: the struck object's name picks a row of a
 * table, and the row says which particles to start. The picture scroller changes an offset that
 * the world holds, so it saves the old one first and puts it back when disabled.
 */
#include "shell/Effects.h"

#include <array>
#include <cmath>

namespace timberkin {
namespace {

// Which of "crackParticle1" to "crackParticle20" belong to a crack, and the line it logs before one of them.
struct Crack {
    std::string_view name;
    int first, last;
    std::string_view line{};
    // Zero matches no particle, as their numbers start at 1, so such a crack logs no line.
    int lineBefore = 0;
};

constexpr std::array<Crack, 11> kCracks{{
    {"crack1", 1, 2, "crack1*******", 1},
    {"crack2", 3, 5, "crack2", 4},
    {"crack3", 6, 6},
    {"crack4", 7, 8},
    {"crack5", 9, 9},
    {"crack6", 10, 12},
    {"crack7", 13, 14},
    {"crack8", 15, 15},
    {"crack9", 16, 16},
    {"crack10", 17, 18},
    {"crack11", 19, 20},
}};

}  // namespace

void BobEffect::onStart() {
    const Vec2 turningPoint = object().position() + way_ * 0.2f;
    tween(object(), moveToPosition({turningPoint, 0}).over(0.5).eased(EaseCurve::easeOutSine).pingPong());
}

void TweenEffect::onStart() {
    // The turn comes first so that the tween starts from it: an unrotated ButtonEffect swings
    // between 5 and -5 degrees.
    object().turnBy(turn_);
    tween(object(), command_);
}

Routine ReadyEffect::flash() {
    for (bool shown = true;; shown = !shown) {
        co_await waitSeconds(0.2);
        object().get<Sprite>().setAlpha(shown ? 1 : 0);
    }
}

Routine BlinkEffect::blink() {
    for (bool shown = false;; shown = !shown) {
        object().get<Sprite>().setAlpha(shown ? 1 : 0);
        time = world().effectsRandom().between(0, 1);
        co_await waitSeconds(time);
    }
}

void DisableAdUi::onEnable() {
    // Drops a wait left from an earlier enabling, which could otherwise end this one before its
    // 0.95 s are up.
    stopAllRoutines();
    startRoutine(waitAndLeave());
}

Routine DisableAdUi::waitAndLeave() {
    co_await waitSeconds(0.95);
    object().setActive(false);
}

void ScrollScript::configure(Settings& settings) {
    settings.read("speed", speed);
    settings.read("direction", direction);
}

void ScrollScript::onUpdate() {
    const Transform axes{Vec3(0), object().worldTransform().angles};
    // The last component is 0 because this is a direction, which only the rotation may affect. At
    // the default settings an object turned by 90 degrees drifts down at 3 units a second.
    const glm::vec4 stride{speed * direction * static_cast<float>(kFrameTime), 0, 0};
    object().setPosition3(object().position3() + Vec3(axes.matrix() * stride));
}

void bgScrollling::onStart() {
    material_ = object().get<Sprite>().picture();
    savedOffset = world().textureOffset(material_);
    for (const Name name : {"collision", "partical1"}) {
        auto& particles = find(name).get<Particles>();
        particles.order = 50;
        particles.play();
    }
}

void bgScrollling::onUpdate() {
    const double widths = world().clock().time() * speed;
    // Keeps the fraction in 0 to 1, for negative speeds too: 2.1 widths give 0.1, and -0.3 give
    // 0.7.
    const double x = widths - std::floor(widths);
    log(concat("X1 :", x));
    world().setTextureOffset(material_, {x, 0});
}

void bgScrollling::onDisable() {
    // Before the start there is neither a picture nor a saved offset to restore.
    if (started()) world().setTextureOffset(material_, savedOffset);
}

void CollisionScript::onTriggerEnter(Object& other) {
    log("Trigger " + other.name());
    log("Trigger " + other.name());
    other.destroy();

    for (const Crack& crack : kCracks) {
        if (crack.name != object().name()) continue;
        for (int number = crack.first; number <= crack.last; ++number) {
            if (number == crack.lineBefore) log(std::string(crack.line));
            auto& particles = find(concat("crackParticle", number)).get<Particles>();
            // Particles already playing are left to run on, so a second hit doesn't start them
            // again.
            if (!particles.isPlaying()) particles.play();
        }
    }
}

}  // namespace timberkin
