/*
 * Builds one frame's quads from the world's running drawables. drawWorld sorts them and names each
 * one to the list before it draws; the drawable then calls back into add and repeat, which keep
 * totals for the whole frame, not for each drawable. When a total passes its bound, fail throws a
 * fault laid to the drawable named last, so drawing() must come before add or repeat.
 */
#include "platform/engine/Drawing.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <tuple>

#include <glm/matrix.hpp>

#include "platform/engine/World.h"

namespace engine {

namespace {

// How much of the stage a quad covers: its own area, and no more than the part of the stage that its box
// lies over.
double stagesOf(const Corners& corners, const Area& around) {
    // The cross product of two edges that meet at corner 0 gives the area even when the quad is
    // turned.
    const Vec2 along = corners[1] - corners[0];
    const Vec2 across = corners[3] - corners[0];
    const double own =
        std::abs(static_cast<double>(along.x) * across.y - static_cast<double>(along.y) * across.x);
    // add has already checked that the box overlaps the stage; otherwise both sides could be
    // negative and multiply to a positive area. A centred quad of 20.48 by 6.4 has 131.072 of its
    // own but 65.536 on the stage, so it counts as 1.
    const Area on{std::max(around.lowX, kStage.lowX), std::min(around.highX, kStage.highX),
                  std::max(around.lowY, kStage.lowY), std::min(around.highY, kStage.highY)};
    const double shown = static_cast<double>(on.size().x) * on.size().y;
    return std::min(own, shown) / (static_cast<double>(kStageSize.x) * kStageSize.y);
}

}  // namespace

void DrawList::add(const Picture& picture, const glm::mat4& toScreen, const Area& box, Colour colour,
                   const Area& part) {
    if (colour.a <= 0) return;
    const auto corners = cornersOf(box, toScreen);
    const Area around = areaAround(corners);
    // Tested before the totals, so a quad off the stage uses up none of the frame's bounds.
    if (!around.overlaps(kStage)) return;
    if (std::ssize(quads) >= kMostQuadsInFrame) {
        fail(concat("a frame draws more than ", kMostQuadsInFrame, " quads"));
    }
    stages_ += stagesOf(corners, around);
    if (stages_ > kMostStagesInScene) {
        fail(concat("a frame draws over the whole stage more than ", kMostStagesInScene, " times"));
    }
    for (float* channel : {&colour.r, &colour.g, &colour.b, &colour.a})
        *channel = std::clamp(*channel, 0.0f, 1.0f);
    quads.push_back({&picture, corners, part, colour, drawing_});
}

// The sum runs on across drawables: after one with 6,000 repeats, another with 5,000 fails, and
// the fault names the second.
void DrawList::repeat(std::int64_t count) {
    repeats_ += count;
    if (repeats_ > kMostTilesInScene) {
        fail(concat("a frame repeats tiled pictures more than ", kMostTilesInScene, " times"));
    }
}

void DrawList::fail(const std::string& cause) const {
    throw world_->faultIn(drawing_, concat("with ", World::named(drawing_), ", ", cause));
}

// The determinant tells how much the matrix stretches areas, and is negative for a mirrored box,
// hence the abs. A box of 5.12 by 3.2 scaled by 2 both ways covers exactly 1 stage, wherever it
// lies.
double stagesCovered(const Area& box, const glm::mat4& toWorld) {
    const double stretched = std::abs(glm::determinant(glm::mat2(toWorld)));
    const double area = static_cast<double>(box.size().x) * box.size().y * stretched;
    return std::min(1.0, area / (kStageSize.x * kStageSize.y));
}

DrawList drawWorld(const World& world) {
    auto drawables = world.running<Drawable>();
    // False sorts before true, so screen UI of order 0 still lies over a sprite of order 50. Equal
    // keys keep the order in which the world gave them.
    std::ranges::stable_sort(drawables, {}, [](const Drawable* drawable) {
        return std::tuple(drawable->isScreenUi(), drawable->order);
    });

    const glm::mat4 view = Transform{{-world.cameraPosition(), 0}}.matrix();
    DrawList list(world);
    for (const Drawable* drawable : drawables) {
        list.drawing(*drawable);
        try {
            drawable->draw(list, view);
        } catch (const std::bad_alloc&) {
            throw world.faultIn(drawable,
                                "the game ran out of memory while drawing " + World::named(drawable));
        }
    }
    return list;
}

}  // namespace engine
