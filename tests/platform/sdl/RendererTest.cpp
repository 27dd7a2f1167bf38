#include <chrono>
#include <ctime>
#include <regex>

#include <SDL_image.h>

#include "platform/sdl/Offscreen.h"
#include "tests/Bounded.h"
#include "tests/Pictures.h"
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
    explicit Frames(content::FileReader files = shippedContent())
        : renderer_(*window_, std::move(files), false) {}

    void draw(const World& world) { renderer_.draw(world); }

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

// A picture that comes with its pixels, the size of the stage, with that many solid parts of a unit square,
// which overlap one another.
std::shared_ptr<Picture> pictureWithSolidParts(int parts) {
    auto picture = std::make_shared<Picture>();
    picture->name = "solid parts";
    picture->bounds = engine::kStage;
    for (int part = 0; part < parts; ++part) {
        const Vec2 corner =
            Vec2(part % 8, part / 8 % 5) * 1.2f + Vec2(picture->bounds.lowX, picture->bounds.lowY);
        picture->solidParts.push_back({corner.x, corner.x + 1, corner.y, corner.y + 1});
    }
    constexpr int kWidth = 64;
    constexpr int kHeight = 40;
    picture->bitmap = std::make_shared<const Bitmap>(
        Bitmap{kWidth, kHeight, std::vector<std::uint8_t>(std::size_t{4} * kWidth * kHeight, 255)});
    return picture;
}

// However many big quads lie over one another, and however many solid parts their pictures have, a frame
// takes time in proportion to its quads. Each is cut around no more than a few of the solid parts of those
// above it, and no more of a picture's solid parts are worked out than the quad beneath it looks at. Cut
// around all of them, 20,000 copies of a backdrop took 13 s of the processor a frame, where now a frame of
// as many sprites as a scene may keep takes a tenth of a second; and with every solid part of a thousand
// pictures worked out, as a picture's description may have 55,553 of them, a frame took 3 s. All but an
// edge of each quad lies off the stage, so that drawing what each leaves showing takes little.
TEST(Renderer, AFrameOfManyQuadsOverOneAnotherTakesTimeInProportionToThem) {
    struct Case {
        int copies;
        int solidParts;
    };
    constexpr double kSecondsAtMost = 1;
    for (const Case taken : {Case{engine::kMostSpritesInScene, 64}, Case{1000, 55'553}}) {
        SCOPED_TRACE(concat(taken.copies, " copies of ", taken.solidParts, " solid parts"));
        const std::shared_ptr<Picture> picture = pictureWithSolidParts(taken.solidParts);
        TestScene game("- {name: backdrop, Sprite: {picture: shell/menu}}");
        Object& backdrop = game.object("backdrop");
        for (int copy = 1; copy < taken.copies; ++copy) {
            backdrop.clone({10, 0}).get<Sprite>().showFrame(picture.get());
        }
        backdrop.setPosition({10, 0});
        backdrop.get<Sprite>().showFrame(picture.get());
        game.frame();
        sdl::Offscreen camera(shippedContent());
        const std::string path = testing::TempDir() + "many_quads.png";
        camera.savePng(game.world(), path);  // the first frame makes the texture
        const double start = threadSeconds();
        camera.savePng(game.world(), path);
        const double spent = threadSeconds() - start;
        std::remove(path.c_str());
        EXPECT_LT(spent, kSecondsAtMost);
    }
}

// The line of a scene file on which `key` first comes after `after`, from 1.
int lineOf(const std::string& text, const std::string& after, const std::string& key) {
    const std::size_t found = text.find(key, text.find(after));
    return static_cast<int>(
               std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(found), '\n')) +
           1;
}

std::string shippedScene(const std::string& name) {
    return shippedContent()("scenes/" + name + ".yaml", content::kWholeFile).value();
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

std::string repeated(const std::string& line, int times) {
    std::string lines;
    for (int time = 0; time < times; ++time)
        lines += std::regex_replace(line, std::regex("N"), std::to_string(time));
    return lines;
}

// A scene that grows past its bounds as it plays, and one like it that doesn't.
struct Runaway {
    std::string what;
    Files files;
    std::string scene;
    double seconds;     // of play at most
    std::string fault;  // none if it plays on for all those seconds
};

std::vector<Runaway> runaways() {
    const std::string belt = shippedScene("scene4");
    const std::string menuOfGrowingSprites =
        shippedScene("scene1") +
        repeated(
            "\n- {name: grown N, scale: 0.001, Sprite: {picture: shell/menu, alpha: 0.99}, "
            "ScaleBtnEffect: {}}",
            1900);
    // Still sprites out of sight bring the bucket game near the sprites that a scene may keep.
    const std::string bucket =
        shippedScene("scene14") + repeated("\n- {at: [0, 50], Sprite: {picture: common/arrow}}", 1960);
    const std::string copies =
        R"re(content/scenes/scene14\.yaml:()re" + std::to_string(lineOf(bucket, "name: item1", "Sprite:")) +
        "|" + std::to_string(lineOf(bucket, "name: item2", "Sprite:")) +
        R"re(): in scene "scene14", with "item[12]\(Clone\)", the scene keeps more than 2000 )re"
        "sprites and UI images";
    return {
        {"a tiny frame",
         {{"scenes/scene4.yaml", replaced(belt, "frames: [sawmill/belt/frame1,",
                                          "playOnStart: true\n    frames: [sawmill/belt/tiny,")},
          {"art/sawmill/belt/tiny.pic", "0 0.0055 -0.003 0.003"},
          {"art/sawmill/belt/tiny.png", png(1, 1)}},
         "scene4",
         2,
         concat(
             R"re(content/scenes/scene4\.yaml:)re", lineOf(belt, "name: belt", "TiledSprite:"),
             R"re(: in scene "scene4", with "belt", a frame repeats tiled pictures more than 10000 times)re")},
        {"grown sprites",
         {{"scenes/scene1.yaml", menuOfGrowingSprites}},
         "scene1",
         3,
         R"re(content/scenes/scene1\.yaml:[0-9]+: in scene "scene1", with "grown [0-9]+", a frame draws over the )re"
         "whole stage more than 100 times"},
        {"copies that stay",
         {{"scenes/scene14.yaml", replaced(bucket, "gravityScale: 0.3", "gravityScale: 0")}},
         "scene14",
         120,
         copies},
        {"copies that fall", {{"scenes/scene14.yaml", bucket}}, "scene14", 60, ""},
    };
}

// What a scene draws and keeps may grow as it plays, past what it may have as it is set up: a frame shows
// an animation's frame in place of a tiled sprite's much bigger picture, sprites grow, clones come and stay.
// The frame that would take the scene past one of its bounds is a fault that names the scene, the object and
// its line, within a few frames and in little memory. Before, the belt with a frame a hundredth of its
// picture's size took 200 MB more; grown, these sprites took about a second a frame; and the bucket game's
// copies piled up for as long as it ran. Where they fall out of sight and go, it plays on. A frame is drawn
// in every ten.
TEST(Renderer, WhatAScenesPlayGrowsPastItsBoundsIsAFaultOfTheScene) {
    constexpr auto kTimeAtMost = std::chrono::seconds(15);
    constexpr long kKilobytesAtMost = 100L * 1024;
    constexpr int kFramesADrawing = 10;
    for (const Runaway& taken : runaways()) {
        SCOPED_TRACE(taken.what);
        TestGame game(taken.files);
        Frames frames(shippedContentWith(taken.files));
        game.load(taken.scene);
        const long before = peakKilobytes();
        const auto started = std::chrono::steady_clock::now();
        std::string fault;
        try {
            for (int frame = 1;
                 frame <= taken.seconds * 60 && std::chrono::steady_clock::now() - started < kTimeAtMost;
                 ++frame) {
                game.frame();
                if (frame % kFramesADrawing == 0) frames.draw(game.world());
            }
        } catch (const ContentError& error) {
            fault = error.what();
        }
        EXPECT_LT(std::chrono::steady_clock::now() - started, kTimeAtMost);
        EXPECT_LT(peakKilobytes() - before, kKilobytesAtMost) << "kilobytes more at the peak";
        if (taken.fault.empty()) {
            EXPECT_EQ(fault, "");
        } else {
            EXPECT_THAT(fault, testing::MatchesRegex(taken.fault));
        }
    }
}

// Running out of memory in a frame, at play or in drawing, names what was being made, as it does while a
// scene is loaded.
struct HungryInPlay : Component {
    void onUpdate() override { throw std::bad_alloc(); }
};
struct HungryToDraw : engine::Drawable {
    void draw(engine::DrawList& /*list*/, const glm::mat4& /*view*/) const override {
        throw std::bad_alloc();
    }
};

TEST(Renderer, RunningOutOfMemoryInAFrameNamesWhatWasBeingMade) {
    for (const auto& [component, fault] :
         {std::pair{"HungryInPlay", "the game ran out of memory while \"hungry\" played"},
          {"HungryToDraw", "the game ran out of memory while drawing \"hungry\""}}) {
        engine::Registry registry;
        registry.add<HungryInPlay>();
        registry.add<HungryToDraw>();
        content::Library library(
            shippedContentWith(
                Files{{"scenes/splash.yaml",
                       concat("- include: common/camera\n- {name: hungry, ", component, ": {}}")}}),
            registry);
        Recorder recorder;
        engine::World world(recorder.host(), library);
        sdl::Offscreen camera(shippedContent());
        const std::string path = testing::TempDir() + "hungry.png";
        EXPECT_THAT(
            [&] {
                world.loadScene("splash");
                world.finishLoading();
                world.step();
                camera.savePng(world, path);
            },
            testing::ThrowsMessage<ContentError>(
                HasSubstr(concat("content/scenes/splash.yaml:2: in scene \"splash\", ", fault))));
        std::remove(path.c_str());
    }
}

}  // namespace
}  // namespace timberkin
