#include "platform/engine/Drawing.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <glm/matrix.hpp>

#include "platform/engine/World.h"

namespace engine {

void DrawList::add(const Picture& picture, const glm::mat4& toScreen, const Area& box, Colour colour,
                   const Area& part) {
    if (colour.a <= 0) return;
    const auto corners = cornersOf(box, toScreen);
    if (!areaAround(corners).overlaps(kStage)) return;
    for (float* channel : {&colour.r, &colour.g, &colour.b, &colour.a})
        *channel = std::clamp(*channel, 0.0f, 1.0f);
    quads.push_back({&picture, corners, part, colour});
}

double stagesCovered(const Area& box, const glm::mat4& toWorld) {
    const double stretched = std::abs(glm::determinant(glm::mat2(toWorld)));
    const double area = static_cast<double>(box.size().x) * box.size().y * stretched;
    return std::min(1.0, area / (kStageSize.x * kStageSize.y));
}

DrawList drawWorld(const World& world) {
    auto drawables = world.running<Drawable>();
    std::ranges::stable_sort(drawables, {}, [](const Drawable* drawable) {
        return std::tuple(drawable->isScreenUi(), drawable->order);
    });

    const glm::mat4 view = Transform{{-world.cameraPosition(), 0}}.matrix();
    DrawList list;
    for (const Drawable* drawable : drawables) drawable->draw(list, view);
    return list;
}

}  // namespace engine
