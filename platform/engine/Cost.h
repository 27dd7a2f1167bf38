#pragma once

#include <cstdint>

namespace engine {

// Each emitter, tiled sprite and picture has a bound of its own, and a scene of a hundred of them at their
// bounds would still take seconds a frame, or more memory than a phone has. So a scene as a whole has bounds
// too, at many times what the busiest shipped scenes hold: 86 sprites, 521 particles alive at once from all
// the emitters, 74 repeats of tiled pictures, 13.4 million pixels of pictures, and quads that would cover the
// stage 10.5 times if all were on it at once. With the menu, the software renderer draws a frame in some
// 25 ms at the bound of sprites, particles or tiles, and in some 120 ms at the cover of the stage; the pixels
// are as many as the biggest picture may have, 256 MB in a texture. The scene is held to them as it is set
// up, and again in every frame while it plays, since what it draws and keeps may grow.
inline constexpr int kMostSpritesInScene = 2000;  // and UI images
inline constexpr int kMostParticlesInScene = 10'000;
inline constexpr int kMostTilesInScene = 10'000;
inline constexpr int kMostPixelsInScene = 8192 * 8192;
inline constexpr int kMostStagesInScene = 100;

// A frame draws a quad for each sprite and UI image, particle and repeat of a tiled picture.
inline constexpr int kMostQuadsInFrame = kMostSpritesInScene + kMostParticlesInScene + kMostTilesInScene;

// What a component keeps alive: as it is set up, the most that it may; while it plays, that or what it keeps
// now, whichever is more.
struct Kept {
    std::int64_t sprites = 0;  // and UI images
    std::int64_t particles = 0;
};

// What a component may draw in a frame, as it is set up, at its biggest.
struct Drawn {
    std::int64_t repeats = 0;  // of tiled pictures
    double stages = 0;  // each quad counted as much of the stage as it covers, and no more than the whole
};

}  // namespace engine
