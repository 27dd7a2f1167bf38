#include "platform/engine/Particles.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

#include "platform/engine/World.h"

namespace engine {
namespace {

constexpr float kPopTime = 0.08f;   // seconds in which a particle grows to its size
constexpr float kFadeShare = 0.3f;  // the end of its life, in which it fades

// In a burst, in a second of the stream, or alive at once: far more than any effect needs (the biggest burst
// is 110, and no effect keeps more alive at once), and few enough to draw in a frame and keep in memory.
constexpr int kMostParticles = 2000;

// Seconds. The longest that any particle lives is 2.8.
constexpr float kLongestLife = 60;

}  // namespace

void Particles::configure(Settings& settings) {
    settings.require("pictures", pictures_);
    settings.read("colours", colours_);
    settings.read("order", order);
    settings.readWithin("burst", burst_, 0, kMostParticles);
    settings.readWithin("rate", rate_, 0.0f, float{kMostParticles});
    settings.read("duration", duration_);
    settings.read("area", area_);
    settings.read("direction", direction_);
    settings.read("spread", spread_);
    settings.read("gravity", gravity_);
    settings.read("drag", drag_);
    settings.read("endSize", endSize_);
    settings.readWithin("life", life_, 0, kLongestLife);
    settings.read("speed", speed_);
    settings.read("size", size_);
    settings.read("spin", spin_);
    settings.read("playOnStart", playOnStart_);
    if (pictures_.empty() || colours_.empty()) settings.fail("particles need a picture and a colour");
    // A range may be written either way round: the longer life is the one that keeps more alive.
    const float alive = static_cast<float>(burst_) + rate_ * std::max(life_.low, life_.high);
    if (alive > kMostParticles) {
        settings.fail(concat("\"burst\" and \"rate\" times \"life\" keep ", alive,
                             " particles alive at once, more than ", kMostParticles));
    }
}

int Particles::mostAlive() const {
    const float longest = std::max(life_.low, life_.high);
    const auto alive = static_cast<int>(std::ceil(static_cast<float>(burst_) + rate_ * longest));
    return std::min(alive, kMostParticles);  // as many as it ever keeps
}

Kept Particles::kept() const {
    return {.particles = std::max<std::int64_t>(mostAlive(), std::ssize(flying_))};
}

Drawn Particles::drawn() const {
    const float grown =
        std::max(std::abs(size_.low), std::abs(size_.high)) * std::max(1.0f, std::abs(endSize_));
    // Particles fly in the world, apart from their emitter's scale.
    const glm::mat4 toWorld = glm::scale(glm::mat4(1), Vec3(grown, grown, 1));
    double most = 0;
    for (const Picture* picture : pictures_) most = std::max(most, stagesCovered(picture->bounds, toWorld));
    return {.stages = most * mostAlive()};
}

void Particles::play() {
    if (pictures_.empty()) return;
    for (int i = 0; i < burst_; ++i) emit();
    if (rate_ > 0) streamStart_ = world().clock().time();
    world().record(Event::particles, object().name());
}

void Particles::onStart() {
    if (playOnStart_) play();
}

void Particles::onUpdate() {
    if (!isPlaying()) return;
    const double now = world().clock().time();
    std::erase_if(flying_, [now](const Particle& particle) { return now >= particle.birth + particle.life; });

    if (streamStart_ && duration_ && now > *streamStart_ + *duration_) stop();
    if (!streamStart_) return;
    owed_ += rate_ * static_cast<float>(kFrameTime);
    while (owed_ >= 1) {
        emit();
        owed_ -= 1;
    }
}

void Particles::emit() {
    if (std::ssize(flying_) >= kMostParticles) return;  // a burst played again and again
    Random& random = world().effectsRandom();
    const auto within = [&](Range range) { return random.between(range.low, range.high); };
    const auto around = [&](float width) { return random.between(-width / 2, width / 2); };
    const auto oneOf = [&](const auto& list) { return list[random.below(0, static_cast<int>(list.size()))]; };

    const float heading = glm::radians(direction_ + around(spread_));
    const bool spins = spin_.low != 0 || spin_.high != 0;
    flying_.push_back({.picture = oneOf(pictures_),
                       .colour = oneOf(colours_),
                       .origin = object().position() + Vec2{around(area_.x), around(area_.y)},
                       .velocity = Vec2{std::cos(heading), std::sin(heading)} * within(speed_),
                       .size = within(size_),
                       .angle = spins ? around(360) : 0,
                       .spin = within(spin_),
                       .life = within(life_),
                       .birth = world().clock().time()});
}

Vec2 Particles::positionOf(const Particle& particle, float age) const {
    const Vec2 pull{0, -gravity_};
    if (drag_ <= 0) return particle.origin + particle.velocity * age + pull * (age * age / 2);
    const Vec2 terminal = pull / drag_;
    return particle.origin + terminal * age +
           (particle.velocity - terminal) * (1 - std::exp(-drag_ * age)) / drag_;
}

void Particles::draw(DrawList& list, const glm::mat4& view) const {
    const double now = world().clock().time();
    for (const Particle& particle : flying_) {
        const auto age = static_cast<float>(now - particle.birth);
        const float spent = age / particle.life;
        const float size =
            particle.size * glm::mix(1.0f, endSize_, spent) * std::min(1.0f, 0.3f + age / kPopTime);
        const Transform place{
            {positionOf(particle, age), 0}, {0, 0, particle.angle + particle.spin * age}, Vec3(size)};
        Colour colour = particle.colour;
        colour.a = (1 - spent) / kFadeShare;
        list.add(*particle.picture, view * place.matrix(), particle.picture->bounds, colour);
    }
}

}  // namespace engine
