#include <ctime>
#include <regex>

#include <SDL_image.h>

#include "platform/sdl/Offscreen.h"
#include "tests/TestGame.h"

namespace timberkin {
namespace {

// The colour at the middle of a shot saved by either.
template <class Camera>
SDL_Color middleOf(Camera& camera, const World& world) {
    // Tests run side by side.
    const std::string path =
        testing::TempDir() + testing::UnitTest::GetInstance()->current_test_info()->name() + "_middle.png";
    camera.savePng(world, path);
    const sdl::Handle<SDL_Surface> loaded(IMG_Load(path.c_str()));
    std::remove(path.c_str());
    const sdl::Handle<SDL_Surface> shot(
        loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
    SDL_Color colour{};
    if (shot) {
        const Uint8* middle = static_cast<const Uint8*>(shot->pixels) +
                              std::ptrdiff_t{shot->h / 2} * shot->pitch + std::ptrdiff_t{shot->w / 2} * 4;
        colour = {middle[0], middle[1], middle[2], middle[3]};
    }
    return colour;
}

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

// Video that shows nothing, as for the Offscreen.
Uint32 offscreenVideo() {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen,dummy", SDL_HINT_OVERRIDE);
    return SDL_INIT_VIDEO;
}

// A window's renderer, drawing the frames of a game as the window does.
class Frames {
public:
    Frames() : renderer_(*window_, shippedContent(), false) {}

    void savePng(const World& world, const std::string& path) {
        renderer_.draw(world);
        renderer_.savePng(path);
    }

    // The widest texture that the graphics device takes, or 0 if it sets no limit.
    int widestTexture() const {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(SDL_GetRenderer(window_.get()), &info);
        return info.max_texture_width;
    }

private:
    sdl::Subsystem video_{offscreenVideo()};
    sdl::Handle<SDL_Window> window_{SDL_CreateWindow("", 0, 0, 1280, 800, SDL_WINDOW_HIDDEN)};
    sdl::Renderer renderer_;
};

// A picture that comes with its pixels, as a fetched one does, in the middle of the stage: a shot shows it at
// once, and a window from a frame soon after it is first drawn, once the unpacker has it ready.
TEST(Renderer, APictureWithItsOwnPixelsIsShownOnceUnpacked) {
    constexpr int kSide = 512;
    const auto fetched = std::make_shared<Picture>();  // as the game holds one
    fetched->name = "fetched picture 1";
    fetched->bounds = Area::around({0, 0}, {4, 4});
    Bitmap red{kSide, kSide, {}};
    for (int i = 0; i < kSide * kSide; ++i) red.pixels.insert(red.pixels.end(), {200, 0, 0, 255});
    fetched->bitmap = std::make_shared<const Bitmap>(std::move(red));
    TestScene game("- {name: tile, Sprite: {picture: common/arrow}}");
    game.object("tile").get<Sprite>().showFrame(fetched.get());
    const auto isRed = [](SDL_Color colour) { return colour.r == 200 && colour.g == 0 && colour.b == 0; };

    sdl::Offscreen camera(shippedContent());
    EXPECT_TRUE(isRed(middleOf(camera, game.world())));

    Frames frames;
    constexpr int kFramesAtMost = 100;  // far more than it takes
    int drawn = 0;
    while (drawn < kFramesAtMost && !isRed(middleOf(frames, game.world()))) ++drawn;
    EXPECT_LT(drawn, kFramesAtMost);
}

// A picture with pixels of its own that the graphics device can't take, one pixel wider than its widest
// texture, is left out and the rest is drawn as before.
TEST(Renderer, APictureWithItsOwnPixelsThatCanNotBeDrawnIsLeftOut) {
    Frames frames;
    const int wide = frames.widestTexture() + 1;
    if (wide == 1) GTEST_SKIP() << "the graphics device takes textures of any width";
    const auto fetched = std::make_shared<Picture>();
    fetched->name = "fetched picture 1";
    fetched->bounds = Area::around({0, 0}, {4, 4});
    fetched->bitmap = std::make_shared<const Bitmap>(
        Bitmap{wide, 1, std::vector<std::uint8_t>(std::size_t{4} * wide, 255)});
    const std::string backdrop = "- {name: backdrop, Sprite: {picture: cards/bench}}";
    const SDL_Color seen = [&] {
        TestScene alone(backdrop);
        Frames empty;
        return middleOf(empty, alone.world());
    }();
    TestScene game(backdrop + "\n- {name: tile, Sprite: {picture: common/arrow, order: 1}}");
    game.object("tile").get<Sprite>().showFrame(fetched.get());
    for (int frame = 0; frame < 5; ++frame) {
        const SDL_Color colour = middleOf(frames, game.world());
        EXPECT_EQ(std::tie(colour.r, colour.g, colour.b), std::tie(seen.r, seen.g, seen.b));
    }
}

// The processor time that this thread has taken, which other work on the machine hardly changes.
double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// However many big quads lie over one another, a frame takes time in proportion to them. Each is cut around
// the solid parts of no more than a few of those above it: cut around all of them, these copies of a backdrop
// took 13 s of the processor a frame, and now a quarter of a second. All but an edge of each lies off the
// stage, so that drawing what each leaves showing takes little.
TEST(Renderer, AFrameOfManyQuadsOverOneAnotherTakesTimeInProportionToThem) {
    constexpr int kCopies = 20'000;
    constexpr double kSecondsAtMost = 3;
    TestScene game("- {name: backdrop, Sprite: {picture: shell/menu}}");
    for (int copy = 1; copy < kCopies; ++copy) game.object("backdrop").clone({9.5, 0});
    game.object("backdrop").setPosition({9.5, 0});
    game.frame();
    Frames frames;
    const std::string path = testing::TempDir() + "many_quads.png";
    frames.savePng(game.world(), path);  // the first frame loads the picture
    const double start = threadSeconds();
    frames.savePng(game.world(), path);
    const double taken = threadSeconds() - start;
    std::remove(path.c_str());
    EXPECT_LT(taken, kSecondsAtMost);
}

}  // namespace
}  // namespace timberkin
