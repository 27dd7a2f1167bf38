#include <regex>

#include <SDL_image.h>

#include "platform/sdl/Offscreen.h"
#include "tests/TestGame.h"

namespace timberkin {
namespace {

std::string shotOf(const std::string& objects) {
    TestScene game(objects);
    sdl::Offscreen camera(shippedContent());
    const std::string path = testing::TempDir() + "renderer_shot.png";
    camera.savePng(game.world(), path);
    const sdl::Handle<SDL_Surface> shot(IMG_Load(path.c_str()));
    std::remove(path.c_str());
    if (!shot) return {};
    const auto* pixels = static_cast<const char*>(shot->pixels);
    return {pixels, pixels + std::ptrdiff_t{shot->pitch} * shot->h};
}

// The backdrop, and the drawing of the sofa over it, are left out under the solid middles of two boards, one
// partly over the other. At an alpha just short of full the boards are drawn the same, but nothing is left
// out. Where a picture is cut into strips, a few pixels may take a neighbouring texel; nothing else may
// change.
TEST(Renderer, LeavingOutWhatLiesUnderASolidPictureChangesNothingSeen) {
    const std::string scene = R"(
- {name: bench, Sprite: {picture: cards/bench}}
- {name: plans, at: [-1.5, 0.8], Sprite: {picture: cutting/blueprints/sofa}}
- {name: board, at: [0.3, -0.2], Sprite: {picture: cards/board, order: 1, alpha: ALPHA}}
- {name: overlapping, at: [-2.4, 1.9], scale: 0.7, Sprite: {picture: cards/board, order: 2, alpha: ALPHA}})";
    const auto withAlpha = [&](const std::string& alpha) {
        return std::regex_replace(scene, std::regex("ALPHA"), alpha);
    };
    const std::string cut = shotOf(withAlpha("1"));
    const std::string whole = shotOf(withAlpha("0.9999"));
    ASSERT_FALSE(cut.empty());
    ASSERT_EQ(cut.size(), whole.size());
    int farOff = 0;
    for (std::size_t i = 0; i < cut.size(); ++i) farOff += std::abs(cut[i] - whole[i]) > 3;
    EXPECT_EQ(farOff, 0);
}

}  // namespace
}  // namespace timberkin
