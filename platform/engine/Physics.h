#pragma once

#include <optional>
#include <vector>

#include "platform/engine/Component.h"

namespace engine {

// Colliders whose distances differ by less than this lie side by side, and neither hides the other.
constexpr float kDepthTolerance = 0.01f;

// However small a thing is, a finger finds at least this much of it, in world units.
constexpr float kSmallestTouch = 0.8f;

// A box on an object, for fingers to press and for other boxes to enter. Rays come from the camera,
// straight along z, and so are given by a world point.
class BoxCollider : public Component {
public:
    std::optional<Area> box;  // local; by default it fits the object's sprite
    bool trigger = false;     // tells both objects when another collider enters, if either has a RigidBody

    // How far a ray goes before it hits this box; nothing if it misses.
    std::optional<float> raycast(Vec2 point) const;

    // In the world: round the box itself, and round what a finger finds.
    Area bounds() const;
    Area touchBounds() const;

    void configure(Settings& settings) override;

private:
    void onUpdate() override;
    void copyTo(Object& clone) const override;
    Area localBox() const;
    Area localTouchBox() const;

    std::vector<Ref<BoxCollider>> inside_;
};

// Whether a ray hits any collider within a distance.
bool raycastAll(const World& world, Vec2 point, float maxDistance);

// Lets an object fall.
class RigidBody : public Component {
public:
    bool gravity = false;

    void configure(Settings& settings) override;

private:
    void onUpdate() override;
    void copyTo(Object& clone) const override;

    float gravityScale_ = 1;
    float drag_ = 0;  // the share of its speed that it loses in a second
    float fallSpeed_ = 0;
};

}  // namespace engine
