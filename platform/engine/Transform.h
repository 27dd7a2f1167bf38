#pragma once

#include <array>
#include <optional>

#include <glm/mat4x4.hpp>

#include "platform/engine/Geometry.h"

namespace engine {

// Where an object is within its parent.
struct Transform {
    Vec3 position{0};
    Vec3 angles{0};  // degrees; the object turns about z first, then x, then y
    Vec3 scale{1};

    glm::mat4 matrix() const;
};

// The same turn with every angle in [0, 360) and x within 90° of level: (160, 0, 0) is (20, 180, 180).
Vec3 canonicalAngles(Vec3 angles);

// A child's transform as seen from outside its parent, and the reverse. Neither can express a skew.
Transform outOf(const Transform& parent, const Transform& child);
Transform into(const Transform& parent, const Transform& outside);

// The point of an object's plane that is seen at `point`; none if that plane is flat or edge on.
std::optional<Vec2> pointWithin(const glm::mat4& matrix, Vec2 point);

// Anticlockwise from the bottom left.
using Corners = std::array<Vec2, 4>;
Corners cornersOf(const Area& box, const glm::mat4& matrix);
Area areaAround(const Corners& corners);

}  // namespace engine
