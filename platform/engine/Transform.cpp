/*
 * Converts between an object's position, angles and scale, matrices, and points or boxes in the
 * plane. outOf() and into() carry a transform across one parent, combining angles through rotation
 * matrices and scales axis by axis. The remaining functions take a finished matrix to find a point
 * in an object's plane or the box around its corners.
 */
#include "platform/engine/Transform.h"

#include <cmath>

#include <glm/gtx/euler_angles.hpp>

namespace engine {
namespace {

glm::mat4 rotationOf(Vec3 angles) {
    if (angles == Vec3(0)) return glm::mat4(1);
    const Vec3 radians = glm::radians(angles);
    return glm::eulerAngleYXZ(radians.y, radians.x, radians.z);
}

// Rounded, since the short way round from 359.99999° is not the one from 0°.
Vec3 anglesOf(const glm::mat4& rotation) {
    Vec3 radians{};
    glm::extractEulerAngleYXZ(rotation, radians.y, radians.x, radians.z);
    return glm::round(glm::degrees(radians) * 1000.0f) / 1000.0f;
}

float wrapped(float angle) {
    // -30 becomes 330. A tiny negative angle can round up to exactly 360, which the next line
    // turns into 0.
    const float rest = angle - 360 * std::floor(angle / 360);
    return rest < 360 ? rest : 0;
}

// Nothing can be undone along an axis that has been squashed flat.
Vec3 divided(Vec3 value, Vec3 scale) {
    // Where the scale is 0 the divisor becomes 1, so the value passes through instead of turning
    // infinite.
    return value / glm::mix(scale, Vec3(1), glm::equal(scale, Vec3(0)));
}

}  // namespace

glm::mat4 Transform::matrix() const {
    glm::mat4 matrix = rotationOf(angles);
    // Scaling the columns applies the scale before the rotation. The position is set afterwards
    // and so is not scaled.
    for (int axis = 0; axis < 3; ++axis) matrix[axis] *= scale[axis];
    matrix[3] = {position, 1};
    return matrix;
}

Vec3 canonicalAngles(Vec3 angles) {
    // Angles of (100, 10, 0) become (80, 190, 180). An x of exactly 90 or 270 stays.
    if (const float x = wrapped(angles.x); x > 90 && x < 270)
        angles = {180 - x, angles.y + 180, angles.z + 180};
    return {wrapped(angles.x), wrapped(angles.y), wrapped(angles.z)};
}

Transform outOf(const Transform& parent, const Transform& child) {
    // If the parent has no turn, the child's angles are kept exactly as they are, without a trip
    // through a matrix that could round them or change their form.
    const bool turned = parent.angles != Vec3(0);
    return {parent.matrix() * glm::vec4(child.position, 1),
            turned ? anglesOf(rotationOf(parent.angles) * rotationOf(child.angles)) : child.angles,
            parent.scale * child.scale};
}

Transform into(const Transform& parent, const Transform& outside) {
    const bool turned = parent.angles != Vec3(0);
    // The transpose of a pure rotation is its inverse. The steps of outOf() are undone in reverse:
    // with a parent at x = 1 and scale 2, 7 goes back to (7 - 1) / 2 = 3.
    const glm::mat4 back = glm::transpose(rotationOf(parent.angles));
    return {divided(back * glm::vec4(outside.position - parent.position, 1), parent.scale),
            turned ? anglesOf(back * rotationOf(outside.angles)) : outside.angles,
            divided(outside.scale, parent.scale)};
}

std::optional<Vec2> pointWithin(const glm::mat4& matrix, Vec2 point) {
    // Only the x and y columns matter, as the object's own plane has z = 0.
    const glm::mat2 plane(matrix);
    if (std::abs(glm::determinant(plane)) < 1e-8f) return std::nullopt;
    return glm::inverse(plane) * (point - Vec2(matrix[3]));
}

Corners cornersOf(const Area& box, const glm::mat4& matrix) {
    const auto place = [&](float x, float y) { return Vec2(matrix * glm::vec4(x, y, 0, 1)); };
    return {place(box.lowX, box.lowY), place(box.highX, box.lowY), place(box.highX, box.highY),
            place(box.lowX, box.highY)};
}

Area areaAround(const Corners& corners) {
    // All four corners are compared, since a turn or a negative scale can make any of them the
    // lowest.
    const Vec2 low = glm::min(glm::min(corners[0], corners[1]), glm::min(corners[2], corners[3]));
    const Vec2 high = glm::max(glm::max(corners[0], corners[1]), glm::max(corners[2], corners[3]));
    return {low.x, high.x, low.y, high.y};
}

}  // namespace engine
