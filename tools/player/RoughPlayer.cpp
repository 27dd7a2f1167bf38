#include "tools/player/RoughPlayer.h"

#include <array>

#include "tools/player/CarefulPlayer.h"

namespace timberkin {
namespace {

constexpr double kLongestScene = 400;  // seconds of careful play after which a scene is a dead end
constexpr int kFingers = 4;
constexpr int kWrist = 9;

class RoughHands {
public:
    RoughHands(Driver& game, Random& random) : game_(game), random_(random), input_(game.world().input()) {}

    // Ends with all fingers lifted, or when the scene does.
    void maul(double seconds) {
        const std::string scene = game_.scene();
        const float haste = random_.between(0.03, 0.6);
        if (chance(0.3)) input_.press(kWrist, anywhere());
        for (auto frames = framesIn(seconds); frames > 0 && game_.scene() == scene; --frames) {
            while (chance(haste)) act();
            game_.frame();
        }
        input_.release(kWrist);
        for (int finger = 0; finger < kFingers; ++finger) lift(finger);
        game_.wait(0.5);
    }

private:
    bool chance(float share) { return random_.between(0, 1) < share; }

    // These give screen points.
    Vec2 within(const Area& area) {
        return {random_.between(area.lowX, area.highX), random_.between(area.lowY, area.highY)};
    }
    Vec2 anywhere() { return within(kStage); }
    Vec2 offTheWindow() { return anywhere() * 3.0f; }
    Vec2 onScreen(const Area& area) { return game_.world().worldToScreen(within(area)); }

    // Blind presses would seldom hit anything, so most are aimed: at what can be pressed, or could be once.
    Vec2 somethingToPress() {
        const auto colliders = game_.world().running<BoxCollider>();
        if (colliders.empty()) return anywhere();
        const BoxCollider* target = nullptr;
        for (int tries = 0; tries < 6 && !(target && invites(target->object())); ++tries) {
            target = colliders[random_.below(0, static_cast<int>(colliders.size()))];
        }
        return onScreen(target->touchBounds());
    }
    static bool invites(const Object& object) {
        const auto* pressable = object.find<Pressable>();
        return pressable && pressable->running();
    }

    // Likewise many drags go where the arrow points.
    Vec2 somewhereToGo() {
        if (chance(0.1)) return offTheWindow();
        const bool hinted = game_.exists("Arrow") && game_.shown("Arrow") && chance(0.6);
        return hinted ? onScreen(Area::around(game_.position("Arrow") - Vec2(0, 0.5), {1.2, 1.2}))
                      : anywhere();
    }

    void lift(int finger) {
        if (std::exchange(down_.at(finger), false)) input_.release(finger);
    }

    void act() {
        const int finger = random_.below(0, kFingers);
        if (chance(0.02)) {
            input_.releaseBackKey();
        } else if (chance(0.01)) {
            input_.cancelAll();  // to the background and back
            down_ = {};
        } else if (!down_.at(finger)) {
            input_.press(finger, chance(0.8) ? somethingToPress() : anywhere());
            down_.at(finger) = true;
            if (chance(0.25)) lift(finger);
        } else if (chance(0.25)) {
            lift(finger);
        } else {
            input_.move(finger, somewhereToGo());
        }
    }

    Driver& game_;
    Random& random_;
    Input& input_;
    std::array<bool, kFingers> down_{};
};

// Looks over the players' shoulders.
class Referee {
public:
    explicit Referee(Driver& game) : game_(game) {}

    std::vector<std::string> faults;

    void blame(const std::string& fault) {
        faults.push_back(concat(game_.scene(), " at ", game_.world().clock().time(), " s: ", fault));
    }

    // With no finger down a tool may finish its job, but it must not sound for ever. The truck's engine idles
    // until the forest is left.
    void listenForSilence() {
        constexpr double kLongestJob = 20;
        const auto tool = [this] {
            for (const auto& [playing, clip] : game_.recorder().loops) {
                if (clip != "truck_engine") return clip;
            }
            return std::string();
        };
        if (!game_.waitUntil([&] { return tool().empty(); }, kLongestJob)) blame(tool() + " is left running");
    }

    void readTheLog() {
        for (const auto& [time, kind, text] : game_.recorder().takeAll()) {
            if (kind == Event::error) blame(text);
        }
    }

private:
    Driver& game_;
};

}  // namespace

std::vector<std::string> playRoughly(std::uint32_t seed) {
    Driver game;
    game.seed(seed);
    Driver::state().counting = static_cast<int>(seed % 5);
    Random random(seed + 1);
    RoughHands hands(game, random);
    Referee referee(game);

    // The game is won when the piece has been delivered and the scene left. Quitting by the dialog is only
    // a request to the host, so play goes on after it.
    bool delivered = false;
    std::string scene;
    double patience = 0;
    while (referee.faults.empty() && !(delivered && game.scene() == "scene20_Loading")) {
        if (std::exchange(scene, game.scene()) != game.scene()) patience = kLongestScene;
        delivered = delivered || scene == "scene15";
        if (random.between(0, 1) < 0.04f) {
            hands.maul(random.between(0.2, 8));
            if (random.between(0, 1) < 0.3f) referee.listenForSilence();
        } else {
            const double before = game.world().clock().time();
            makeCarefulMove(game);
            patience -= game.world().clock().time() - before;
            if (patience < 0) referee.blame("a dead end");
        }
        referee.readTheLog();
    }
    return referee.faults;
}

}  // namespace timberkin
