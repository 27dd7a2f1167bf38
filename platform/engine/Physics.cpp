/*
 * Finds what a finger's ray hits, tells objects when a trigger is entered, and moves falling
 * bodies. Rays test a box grown to a finger's size, while entries between boxes test the box
 * itself. Both start from the local box and use the object's world matrix.
 */
#include "platform/engine/Physics.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/engine/Settings.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/World.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kRayStart = -10;
constexpr float kColliderDepth = 0.2f;

// A handler may remove `other` or stop a later component, so both are tested before each call.
void tellOfEntry(Object& told, Object& other) {
    for (Component* component : told.components()) {
        if (component->running() && other.alive()) component->onTriggerEnter(other);
    }
}

}  // namespace

void BoxCollider::configure(Settings& settings) {
    settings.read("box", box);
    settings.read("trigger", trigger);
}

Area BoxCollider::localBox() const {
    if (box) return *box;
    const auto* sprite = object().find<Sprite>();
    return sprite ? sprite->touchBox() : Area::around({0, 0}, {1, 1});
}

Area BoxCollider::localTouchBox() const {
    const Area local = localBox();
    // The least size is in world units, so it is divided by the scale: at scale 0.5 the box is at
    // least 0.8 / 0.5 = 1.6 local units each way. The floor of 0.001 keeps a scale of zero from
    // dividing by zero.
    const Vec2 scale = glm::max(glm::abs(Vec2(object().worldTransform().scale)), 1e-3f);
    return Area::around(local.centre(), glm::max(local.size(), kSmallestTouch / scale));
}

Area BoxCollider::bounds() const {
    return areaAround(cornersOf(localBox(), object().worldMatrix()));
}

Area BoxCollider::touchBounds() const {
    return areaAround(cornersOf(localTouchBox(), object().worldMatrix()));
}

std::optional<float> BoxCollider::raycast(Vec2 point) const {
    const auto within = running() ? pointWithin(object().worldMatrix(), point) : std::nullopt;
    if (!within || !localTouchBox().contains(*within)) return std::nullopt;
    // At z = 0 this is 0 - 0.1 + 10 = 9.9, and a lower z is nearer.
    return object().position3().z - kColliderDepth / 2 - kRayStart;
}

void BoxCollider::onUpdate() {
    if (!trigger) return;
    const Area own = bounds();
    const bool hasBody = object().find<RigidBody>() != nullptr;
    // An entry is told only for a collider missing from the previous list, so the list is built
    // afresh here.
    const auto before = std::exchange(inside_, {});
    for (BoxCollider* other : world().running<BoxCollider>()) {
        if (other == this || !running() || !other->running()) continue;
        if (!(hasBody || other->object().find<RigidBody>()) || !own.overlaps(other->bounds())) continue;
        inside_.emplace_back(other);
        if (std::ranges::find(before, inside_.back()) != before.end()) continue;
        tellOfEntry(object(), other->object());
        if (!other->trigger) tellOfEntry(other->object(), object());  // a trigger notices by itself
    }
}

void BoxCollider::copyTo(Object& clone) const {
    auto& copy = clone.add<BoxCollider>();
    copy.box = box;
    copy.trigger = trigger;
}

bool raycastAll(const World& world, Vec2 point, float maxDistance) {
    return std::ranges::any_of(world.running<BoxCollider>(), [&](const BoxCollider* collider) {
        const auto distance = collider->raycast(point);
        return distance && *distance <= maxDistance;
    });
}

void RigidBody::configure(Settings& settings) {
    settings.read("gravity", gravity);
    settings.read("gravityScale", gravityScale_);
    settings.read("drag", drag_);
}

void RigidBody::onUpdate() {
    constexpr auto kStep = static_cast<float>(kFrameTime);
    if (gravity) fallSpeed_ += kGravity * gravityScale_ * kStep;
    // Dividing, rather than subtracting a share, slows the fall without turning it round, however
    // large the drag.
    fallSpeed_ /= 1 + drag_ * kStep;
    if (fallSpeed_ != 0) object().setPosition3(object().position3() - Vec3(0, fallSpeed_ * kStep, 0));
}

// The fall speed isn't copied, so a clone starts from rest.
void RigidBody::copyTo(Object& clone) const {
    auto& copy = clone.add<RigidBody>();
    copy.gravity = gravity;
    copy.gravityScale_ = gravityScale_;
    copy.drag_ = drag_;
}

}  // namespace engine
