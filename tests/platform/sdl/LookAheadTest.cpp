#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

#include "platform/sdl/Renderer.h"
#include "tests/TestGame.h"

namespace timberkin {
namespace {

using namespace std::chrono_literals;

// The pictures that a window's renderer reads, in the frames or ahead of them.
class Window {
public:
    Window() : video_(offscreen()), renderer_(*window_, files(), false) {}

    void draw(const World& world) {
        renderer_.draw(world);
        renderer_.present();
    }

    // The next frame of play.
    void drawFrame(TestGame& game) {
        game.frame();
        draw(game.world());
    }
    void drawFrames(TestGame& game, double seconds) {
        for (std::int64_t frame = 0; frame < framesIn(seconds); ++frame) drawFrame(game);
    }

    // Waits until the unpacker has read nothing new for a while, for what it was given.
    void waitUntilStill() {
        constexpr auto kStill = 300ms;
        constexpr auto kAtMost = 10s;
        const auto start = std::chrono::steady_clock::now();
        for (std::size_t seen = reads(); std::chrono::steady_clock::now() - start < kAtMost;) {
            std::this_thread::sleep_for(kStill);
            if (std::exchange(seen, reads()) == seen) return;
        }
    }

    // The pictures of a folder within art/ that were read, each as often as it was.
    std::vector<std::string> read(std::string_view folder) {
        const std::scoped_lock lock(mutex_);
        std::vector<std::string> found;
        std::ranges::copy_if(read_, std::back_inserter(found),
                             [folder](const std::string& path) { return path.starts_with(folder); });
        return found;
    }

private:
    static Uint32 offscreen() {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen,dummy", SDL_HINT_OVERRIDE);
        return SDL_INIT_VIDEO;
    }

    content::FileReader files() {
        return [this, shipped = shippedContent()](const std::string& path, std::size_t most) {
            {
                const std::scoped_lock lock(mutex_);
                read_.push_back(path.substr(path.find('/') + 1));
            }
            return shipped(path, most);
        };
    }

    std::size_t reads() {
        const std::scoped_lock lock(mutex_);
        return read_.size();
    }

    std::mutex mutex_;
    std::vector<std::string> read_;  // under the mutex
    sdl::Subsystem video_;
    sdl::Handle<SDL_Window> window_{SDL_CreateWindow("", 0, 0, 1280, 800, SDL_WINDOW_HIDDEN)};
    sdl::Renderer renderer_;
};

// What no frame of a scene shows is not unpacked ahead of it, though its objects are there: the pieces that
// weren't ordered, parked out of view, and the house interstitial's picture, where it won't open.
struct Unshown {
    std::string scene;
    Furniture ordered;
    int loadingScreensBefore;  // the second, the fourth and so on open no interstitial
    std::string shown;         // the folder of pictures that are, so that reading is seen at all
    std::vector<std::string> neverRead;
};

class LookAhead : public testing::TestWithParam<Unshown> {};

TEST_P(LookAhead, LeavesOutWhatNoFrameOfTheSceneShows) {
    const Unshown& scene = GetParam();
    TestGame game;
    Window window;
    TestGame::state().choice = scene.ordered;
    TestGame::state().currentaddnumber = scene.loadingScreensBefore;
    TestGame::state().sceneNumber = "scene1";
    game.load(scene.scene);
    window.drawFrames(game, 1);
    window.waitUntilStill();
    EXPECT_THAT(window.read(scene.shown), Not(IsEmpty()));
    for (const std::string& folder : scene.neverRead) EXPECT_THAT(window.read(folder), IsEmpty()) << folder;
}

void PrintTo(const Unshown& scene, std::ostream* out) {
    *out << scene.scene;
}

// The folders of the other pieces' pictures.
std::vector<std::string> notThe(std::string_view piece) {
    std::vector<std::string> folders;
    for (const std::string_view other : {"chair", "table", "sofa", "bed", "cab"}) {
        if (other == piece) continue;
        for (const std::string_view kind : {"furniture/", "decorations/"})
            folders.push_back(concat(kind, other, "/"));
    }
    return folders;
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, LookAhead,
    testing::Values(Unshown{"scene12", kSofa, 0, "furniture/sofa/", notThe("sofa")},
                    Unshown{"scene13", kTable, 0, "furniture/table/", notThe("table")},
                    Unshown{"scene15", kBed, 0, "furniture/bed/", notThe("bed")},
                    Unshown{"scene20_Loading", kChair, 1, "shell/loading/", {"ads/full_screen"}},
                    Unshown{"mainmenu", kChair, 0, "shell/", {"ads/full_screen"}}),
    [](const auto& info) { return info.param.scene; });

// A loading screen that opens the interstitial halfway has its picture unpacked ahead, from its first frame,
// and not again in the frame that shows it.
TEST(LookAheadOfTheInterstitial, UnpacksItAheadOfTheFrameThatShowsIt) {
    TestGame game;
    Window window;
    game.load("mainmenu");
    game.wait(0.5);
    TestGame::state().currentaddnumber = 2;  // the third loading screen opens one
    TestGame::state().sceneNumber = "scene1";
    game.load("scene20_Loading");
    window.draw(game.world());
    window.waitUntilStill();
    EXPECT_THAT(window.read("ads/full_screen"), ElementsAre("ads/full_screen.png"));
    while (!game.exists("adFullScreen") && game.scene() == "scene20_Loading") window.drawFrame(game);
    window.drawFrames(game, 0.1);
    EXPECT_TRUE(game.exists("adFullScreen"));
    EXPECT_THAT(window.read("ads/full_screen"), ElementsAre("ads/full_screen.png"));
}

// The forest's banner shows the task and leaves for good, and its texture goes with it rather than with the
// scene: were it shown again, its picture would be read a second time.
TEST(LettingGo, ThePictureOfWhatHasLeftForGoodIsNotHeld) {
    TestGame game;
    Window window;
    game.load("scene3");
    window.drawFrames(game, 9);  // in, a while on show, and out
    EXPECT_THAT(window.read("forest/banner"), ElementsAre("forest/banner.png"));
    Object& banner = game.world().find("txt");
    EXPECT_FALSE(banner.get<Sprite>().enabled());
    banner.get<Sprite>().setEnabled(true);
    banner.setLocalPosition({0, 1.3});
    window.drawFrames(game, 0.1);
    window.waitUntilStill();
    EXPECT_THAT(window.read("forest/banner"), ElementsAre("forest/banner.png", "forest/banner.png"));
}

}  // namespace
}  // namespace timberkin
