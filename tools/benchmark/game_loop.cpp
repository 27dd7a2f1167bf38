// The real game in its real window, played ten times over by the careful player as fast as it will go, and
// its menu while the catalogue's picture comes. With "first" it ends after its first picture; "catalogue"
// only measures the menu.

#include <map>

#include <SDL_image.h>
#include <malloc.h>

#include "platform/sdl/Window.h"
#include "tools/benchmark/Loopback.h"
#include "tools/benchmark/Measures.h"
#include "tools/player/CarefulPlayer.h"

namespace benchmark {
namespace {

using namespace timberkin;

const sdl::WindowOptions kOptions{.title = "benchmark", .icon = "art/people/beaver_face.png", .vsync = false};

// The same way as the game's own main() takes.
void showFirstPicture() {
    sdl::Window window(kOptions, shippedContent());
    Game game(window.host(), shippedContent(), 1);
    window.run(
        game.world(), [&](double seconds) { game.step(seconds); },
        [&] {
            report("first_picture_at", nowMs());
            game.world().quit();
        });
}

void playOnce(Driver& game) {
    if (!playUntil(game, "scene1") || !playUntil(game, "scene15"))
        throw std::runtime_error("stuck in " + game.scene());
    game.wait(8);
    game.recorder().takeAll();
}

void measureLogic() {
    Driver game;
    const double taken = millisecondsOf([&] {
        for (int play = 0; play < 5; ++play) playOnce(game);
    });
    report("times_real_time", game.world().clock().time() * 1000 / taken);
}

// Hands the game's sounds to the real mixer, and times the longest that starting one takes.
class TimedSpeaker : public Speaker {
public:
    explicit TimedSpeaker(sdl::Mixer& mixer) : mixer_(mixer) {}

    double longest = 0;

    int play(const Clip& clip, float volume, bool loop) override {
        int playing = 0;
        longest = std::max(longest, millisecondsOf([&] { playing = mixer_.play(clip, volume, loop); }));
        return playing;
    }
    void stop(int playing) override { mixer_.stop(playing); }
    void playMusic(const Clip* clip, float volume, bool loop) override {
        mixer_.playMusic(clip, volume, loop);
    }
    void prepare(const std::vector<const Clip*>& effects) override { mixer_.prepare(effects); }

private:
    sdl::Mixer& mixer_;
};

// The heap that the program has in use, freed memory that it keeps for later left out.
double heapInUseMegabytes() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / (1024 * 1024);
}

// The median of the slopes between every two of the values, in their units a step: a play that happens to
// catch a picture on its way in or out moves it little.
double slopeOf(const std::vector<double>& values) {
    std::vector<double> slopes;
    for (std::size_t from = 0; from < values.size(); ++from) {
        for (std::size_t to = from + 1; to < values.size(); ++to) {
            slopes.push_back((values[to] - values[from]) / static_cast<double>(to - from));
        }
    }
    return median(slopes);
}

// The most that the process held in each scene, from its first frame to the next scene's: in the first play,
// where the caches fill, and in any; and the most of all, getting ready included.
class ScenePeaks {
public:
    // At a scene's first frame, before it is drawn: the last scene's peak is taken, and counting begins
    // again.
    void sceneBegins(const std::string& scene, int play) {
        if (!scene_.empty()) {
            const double held = megabytes("VmHWM:");
            const auto raise = [held](double& most) { most = std::max(most, held); };
            raise(inAnyPlay_[scene_]);
            if (play_ == 1) raise(inTheFirstPlay_[scene_]);
            raise(most_);
        }
        scene_ = scene;
        play_ = play;
        resetPeakMemory();
    }

    void report() const {
        for (const auto& [scene, held] : inTheFirstPlay_)
            benchmark::report("peak_memory_in_play_1_in_" + scene, held);
        for (const auto& [scene, held] : inAnyPlay_) benchmark::report("peak_memory_in_" + scene, held);
        benchmark::report("peak_memory", std::max(most_, megabytes("VmHWM:")));
    }

private:
    std::map<std::string, double> inTheFirstPlay_;
    std::map<std::string, double> inAnyPlay_;
    std::string scene_;
    int play_ = 0;
    double most_ = megabytes("VmHWM:");
};

void measurePlay() {
    constexpr int kFramesToAPicture = 6;  // twenty plays have some 300,000
    constexpr double kLateFrame = 1000.0 / 30;
    // The heap is taken at the same moment of every play, half a second into the shop, and its trend is
    // looked for after the first plays have filled the caches that last.
    constexpr int kPlays = 20;
    constexpr int kFirstPlayOfTheTrend = 5;
    constexpr std::int64_t kIntoTheShop = 30;  // frames after its first picture

    sdl::Window window(kOptions, shippedContent());
    TimedSpeaker speaker(window.mixer());
    Driver game(shippedContent(), &speaker);
    while (game.game().checkNextScene() || window.mixer().unpackAhead(game.game().library().clips())) {
    }

    std::map<std::string, std::vector<double>> framesByScene;
    double longestLoad = 0;
    double longestFrame = 0;
    double since = nowMs();
    int sceneShown = 0;
    std::vector<double> heapAtTheShop;
    std::int64_t shopShown = 0;
    ScenePeaks peaks;
    int playing = 1;
    game.onFrame = [&] {
        World& world = game.world();
        if (world.sceneIsNew()) return;  // the load, the first frame and the first picture count together
        const bool first = std::exchange(sceneShown, world.scenesLoaded()) != world.scenesLoaded();
        if (first) peaks.sceneBegins(game.scene(), playing);
        if (first || world.clock().frame % kFramesToAPicture == 0) {
            SDL_PumpEvents();
            window.mixer().update();
            window.renderer().draw(world);
            window.renderer().present();
            const double taken = nowMs() - since;
            double& longest = first ? longestLoad : longestFrame;
            if (sceneShown > 1) longest = std::max(longest, taken);
            if (!first && taken > kLateFrame) report("late_frame_in_" + game.scene(), taken);
            if (!first) framesByScene[game.scene()].push_back(taken);
            if (first && game.scene() == "scene1") shopShown = world.clock().frame;
        }
        if (game.scene() == "scene1" && world.clock().frame == shopShown + kIntoTheShop) {
            // Less what the benchmark keeps of the frames, which grows with every play.
            double ownFigures = 0;
            for (const auto& [scene, frames] : framesByScene) {
                ownFigures += static_cast<double>(frames.capacity() * sizeof(double)) / (1024 * 1024);
            }
            heapAtTheShop.push_back(heapInUseMegabytes() - ownFigures);
        }
        since = nowMs();
    };

    for (; playing <= kPlays; ++playing) playOnce(game);
    if (heapAtTheShop.size() != kPlays) throw std::runtime_error("the shop was not seen in every play");
    for (int play = 1; play <= kPlays; ++play) {
        report(concat("heap_at_the_shop_in_play_", play), heapAtTheShop[play - 1]);
    }
    const std::vector<double> trend(heapAtTheShop.begin() + kFirstPlayOfTheTrend - 1, heapAtTheShop.end());
    report("heap_growth_kb_a_play", slopeOf(trend) * 1024);
    double busiest = 0;
    for (const auto& [scene, frames] : framesByScene) {
        report("frame_of_" + scene, median(frames));
        busiest = std::max(busiest, median(frames));
    }
    report("frame", busiest);
    report("longest_frame", longestFrame);
    report("longest_load", longestLoad);
    report("longest_sound_start", speaker.longest);
    peaks.report();
}

// A PNG as big as the catalogue takes, 2048 pixels square, of soft colours with a grain that keeps it from
// packing much smaller than a photograph would.
std::string biggestCataloguePicture() {
    constexpr int kSide = 2048;
    const sdl::Handle<SDL_Surface> surface(
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) throw std::runtime_error(SDL_GetError());
    std::uint32_t grain = 1;
    for (int y = 0; y < kSide; ++y) {
        auto* pixel = static_cast<Uint8*>(surface->pixels) + std::ptrdiff_t{y} * surface->pitch;
        for (int x = 0; x < kSide; ++x, pixel += 4) {
            grain = grain * 1664525 + 1013904223;
            pixel[0] = static_cast<Uint8>(x / 8 + (grain >> 29));
            pixel[1] = static_cast<Uint8>(y / 8 + (grain >> 30));
            pixel[2] = static_cast<Uint8>((x + y) / 16);
            pixel[3] = 255;
        }
    }
    std::string bytes(std::size_t{kSide} * kSide * 5, '\0');  // room for the worst a PNG can do
    SDL_RWops* stream = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    const bool saved = stream && IMG_SavePNG_RW(surface.get(), stream, 0) == 0;
    if (saved) bytes.resize(static_cast<std::size_t>(SDL_RWtell(stream)));
    if (stream) SDL_RWclose(stream);
    if (!saved) throw std::runtime_error(SDL_GetError());
    return bytes;
}

// The menu with one catalogue entry on a server of this machine, drawn in every frame until its tile has
// shown its picture for sixty frames.
void measureCatalogue() {
    const std::string picture = biggestCataloguePicture();
    const Loopback server({{"/tile.png", picture}, {"/link", "https://example.com/game"}});
    const std::string catalogue = "- cpManager: {_links: [{statusUrl: '" + server.url("/link") +
                                  "', TextUrl: '" + server.url("/link") + "', ImageUrl: '" +
                                  server.url("/tile.png") + "'}]}";
    const content::FileReader shipped = shippedContent();
    const content::FileReader files = [&](const std::string& path, std::size_t most) {
        return path == "scenes/shell/catalogue.yaml" ? std::optional(catalogue.substr(0, most))
                                                     : shipped(path, most);
    };

    sdl::Window window(kOptions, files);
    Driver game(files);
    game.load("mainmenu");
    const auto frame = [&] {
        return millisecondsOf([&] {
            game.frame();
            window.renderer().draw(game.world());
            window.renderer().present();
        });
    };
    frame();  // the load
    constexpr int kFramesShown = 60;
    const double giveUp = nowMs() + 30'000;
    double longest = 0;
    for (int shown = 0; shown < kFramesShown && nowMs() < giveUp;) {
        longest = std::max(longest, frame());
        if (game.canPress("tile")) ++shown;
    }
    if (!game.canPress("tile")) throw std::runtime_error("the catalogue's picture never came");
    report("catalogue_picture_kb", static_cast<double>(picture.size()) / 1024);
    report("longest_catalogue_frame", longest);
}

}  // namespace
}  // namespace benchmark

int main(int argc, char** argv) try {
    mallopt(M_ARENA_MAX, 1);  // as the game's main() does
    const std::string_view mode = argc > 1 ? argv[1] : "";
    if (mode == "first") {
        benchmark::showFirstPicture();
    } else if (mode == "catalogue") {
        benchmark::measureCatalogue();
    } else {
        benchmark::measurePlay();
        benchmark::measureCatalogue();
        benchmark::measureLogic();
    }
    return 0;
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
}
