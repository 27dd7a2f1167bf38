#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Game.h"
#include "shell/GameManager.h"
#include "tools/driver/Recorder.h"

namespace timberkin {

// The shipped content, found beside the running program.
content::FileReader shippedContent();

// Plays the real game on a simulated clock, with no display or sound device: a player's hands, eyes and ears.
// All points are world points under the current camera. Naming an object that isn't there throws.
class Driver {
public:
    using Name = std::string_view;

    // With a speaker, the sounds go there and not to the recorder.
    explicit Driver(content::FileReader files = shippedContent(), Speaker* speaker = nullptr);

    Game& game() { return game_; }
    World& world() { return game_.world(); }
    services::LocalServices& services() { return game_.services(); }
    static GameManager& state() { return GameManager::Instance(); }
    void seed(std::uint32_t seed) { world().seed(seed); }

    // --- Time ---

    // Loads a scene and runs its first frame.
    void load(const std::string& scene);
    void frame();
    void wait(double seconds);

    // False if it has not come true within the limit.
    bool waitUntil(const std::function<bool()>& condition, double limit = 30);

    // Called after every frame.
    std::function<void()> onFrame;

    // --- Hands. These four run one frame each. ---

    void press(Vec2 point, int finger = 0);
    void move(Vec2 point, int finger = 0);
    void release(int finger = 0);
    void back();

    // Presses and lets go, and waits for a button to answer.
    void tap(Vec2 point);
    void tap(Name name) { tap(pressPoint(name)); }

    // Presses an object and holds it.
    void grab(Name name);

    // Moves the finger so that the grabbed object's pivot lands on a point, in one frame.
    void carryTo(Vec2 pivot);

    // Grabs, carries and lets go.
    void drag(Name name, Vec2 pivot);

    // --- Eyes ---

    std::string scene() { return world().sceneName(); }
    bool exists(Name name) { return world().lookUp(name) != nullptr; }
    Object& object(Name name);
    Vec2 position(Name name) { return object(name).position(); }
    float alpha(Name name) { return sprite(name).colour.a; }
    int order(Name name) { return sprite(name).order; }
    bool shown(Name name) { return object(name).active() && alpha(name) > 0; }

    // Some of its picture lies within the camera's view, hidden or not.
    bool onStage(Name name);

    // A finger can reach it now: it is an enabled button or carries a drag script, and is in view.
    bool canPress(Name name) { return exists(name) && reachablePoint(object(name)); }

    bool emitting(Name name) { return object(name).get<Particles>().isEmitting(); }
    bool animating(Name name) { return object(name).get<FrameAnimator>().isPlaying(); }

    // --- Ears ---

    bool playing(Name name) { return object(name).get<AudioSource>().isPlaying(); }
    Recorder& recorder() { return recorder_; }

    // Each gives what has happened of its kind since it was last called.
    std::vector<std::string> heard() { return recorder_.take(Event::sound); }
    std::vector<std::string> bursts() { return recorder_.take(Event::particles); }
    std::vector<std::string> logged() { return recorder_.take(Event::log); }
    std::vector<std::string> errors() { return recorder_.take(Event::error); }
    std::vector<std::string> urls() { return recorder_.take(Event::url); }

private:
    Sprite& sprite(Name name) { return object(name).get<Sprite>(); }
    std::optional<Vec2> reachablePoint(Object& target);

    // Where a player would press it, even if nothing will come of that.
    Vec2 pressPoint(Name name);

    Recorder recorder_;
    Game game_;
    Vec2 grip_{};  // from the grabbed object's pivot to the finger
};

}  // namespace timberkin
