// The real game in its real window, played ten times over by the careful player as fast as it will go.
// With "first" it ends after its first picture.

#include <map>

#include "platform/sdl/Window.h"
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

private:
    sdl::Mixer& mixer_;
};

void measurePlay() {
    constexpr int kFramesToAPicture = 6;  // ten plays have some 150,000
    constexpr double kLateFrame = 1000.0 / 30;

    sdl::Window window(kOptions, shippedContent());
    TimedSpeaker speaker(window.mixer());
    Driver game(shippedContent(), &speaker);
    while (game.game().checkNextScene() || window.mixer().prepareNext(game.game().library().clips())) {
    }

    std::map<std::string, std::vector<double>> framesByScene;
    double longestLoad = 0;
    double longestFrame = 0;
    double since = nowMs();
    int sceneShown = 0;
    game.onFrame = [&] {
        World& world = game.world();
        if (world.sceneIsNew()) return;  // the load, the first frame and the first picture count together
        const bool first = std::exchange(sceneShown, world.scenesLoaded()) != world.scenesLoaded();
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
        }
        since = nowMs();
    };

    for (int play = 1; play <= 10; ++play) {
        playOnce(game);
        if (play % 5 == 0) report(concat("memory_after_", play), megabytes("VmRSS:"));
    }
    double busiest = 0;
    for (const auto& [scene, frames] : framesByScene) {
        report("frame_of_" + scene, median(frames));
        busiest = std::max(busiest, median(frames));
    }
    report("frame", busiest);
    report("longest_frame", longestFrame);
    report("longest_load", longestLoad);
    report("longest_sound_start", speaker.longest);
    report("peak_memory", megabytes("VmHWM:"));
}

}  // namespace
}  // namespace benchmark

int main(int argc, char** /*argv*/) try {
    if (argc > 1) {
        benchmark::showFirstPicture();
    } else {
        benchmark::measurePlay();
        benchmark::measureLogic();
    }
    return 0;
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
}
