#pragma once

#include <cstdint>
#include <unordered_set>

#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"
#include "platform/engine/Value.h"

namespace content {

// Each emitter, tiled sprite and picture has a bound of its own, and a scene of a hundred of them at their
// bounds would still take seconds a frame, or more memory than a phone has. So a scene as a whole has bounds
// too, at many times what the busiest shipped scenes hold: 86 sprites, 521 particles alive at once from all
// the emitters, 74 repeats of tiled pictures, 13.4 million pixels of pictures, and quads that would cover the
// stage 10.5 times if all were on it at once. With the menu, the software renderer draws a frame in some
// 25 ms at the bound of sprites, particles or tiles, and in some 120 ms at the cover of the stage; the pixels
// are as many as the biggest picture may have, 256 MB in a texture.
inline constexpr int kMostSpritesInScene = 2000;
inline constexpr int kMostParticlesInScene = 10'000;
inline constexpr int kMostTilesInScene = 10'000;
inline constexpr int kMostPixelsInScene = 8192 * 8192;
inline constexpr int kMostStagesInScene = 100;

// What the scene's pictures' records hold in memory, for as long as the scene is shown: their names, solid
// parts and masks. The busiest shipped scene's come to 119,321 bytes.
inline constexpr int kMostDescribedInScene = 16'000'000;

// What a scene draws and keeps as its components are set up; each fault names the place where the scene
// goes past a bound.
class SceneTotals {
public:
    // `at` is the component's settings.
    void add(const engine::Component& component, const engine::Value& at);

    // A picture counts once however often the scene asks for it. `name` is where it is asked for.
    void add(const engine::Picture& picture, const engine::Value& name);

private:
    std::int64_t sprites_ = 0;
    std::int64_t particles_ = 0;
    std::int64_t tiles_ = 0;
    std::int64_t pixels_ = 0;
    std::int64_t described_ = 0;
    double stages_ = 0;
    std::unordered_set<const engine::Picture*> pictures_;
};

}  // namespace content
