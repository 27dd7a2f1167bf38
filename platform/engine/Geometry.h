#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;

// An upright rectangle.
struct Area {
    float lowX = 0;
    float highX = 0;
    float lowY = 0;
    float highY = 0;

    static constexpr Area around(Vec2 centre, Vec2 size) {
        return {centre.x - size.x / 2, centre.x + size.x / 2, centre.y - size.y / 2, centre.y + size.y / 2};
    }

    constexpr Vec2 centre() const { return {(lowX + highX) / 2, (lowY + highY) / 2}; }
    constexpr Vec2 size() const { return {highX - lowX, highY - lowY}; }

    // Strictly: a point on the border is outside.
    constexpr bool contains(Vec2 point) const {
        return lowX < point.x && point.x < highX && lowY < point.y && point.y < highY;
    }
    constexpr bool overlaps(const Area& other) const {
        return lowX < other.highX && other.lowX < highX && lowY < other.highY && other.lowY < highY;
    }
};

// What the camera shows. Screen points are measured in world units from the middle of the stage, y up.
constexpr Vec2 kStageSize{10.24f, 6.4f};
constexpr Area kStage = Area::around({0, 0}, kStageSize);

struct Colour {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
};

}  // namespace engine
