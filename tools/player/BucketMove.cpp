#include <algorithm>
#include <cmath>

#include "scenes/finishing/collision1.h"
#include "tools/player/Moves.h"

namespace timberkin {
namespace {

// Things this far above the bucket's pivot, or less, are about to land in it.
constexpr float kLanding = 0.5;
constexpr float kFruitReach = 1;

}  // namespace

// Darts under a tool just as it lands, unless a fruit is landing beside it, and lets the bucket go home.
void bucketMove(Driver& game) {
    if (!game.canPress("buck")) return;
    const float ground = game.position("buck").y;

    std::vector<Vec2> tools;
    std::vector<Vec2> fruit;
    for (const RigidBody* body : game.world().running<RigidBody>()) {
        const Vec2 place = body->object().position();
        if (body->object().tag == kGoodCatch) {
            if (std::abs(place.y - ground) < kLanding) tools.push_back(place);
        } else if (std::abs(place.y - ground) < kFruitReach) {
            fruit.push_back(place);
        }
    }

    for (const Vec2 tool : tools) {
        if (std::ranges::any_of(fruit, [&](Vec2 one) { return std::abs(one.x - tool.x) < kFruitReach; }))
            continue;
        game.drag("buck", {tool.x, ground});
        return;
    }
}

}  // namespace timberkin
