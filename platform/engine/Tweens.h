#pragma once

#include <list>

#include "platform/engine/Clock.h"
#include "platform/engine/Random.h"
#include "platform/engine/TweenCommand.h"

namespace engine {

// Runs TweenCommands. An object has at most one tween of each kind.
class Tweens {
public:
    Tweens(const Clock& clock, Random& random) : clock_(clock), random_(random) {}

    // Replaces the object's tween of this kind, running or paused, unless that is the very same command.
    void issue(Object& object, const TweenCommand& command);

    // These reach the tweens that the object has now; one issued later runs as usual.
    void setPaused(const Object& object, bool paused);
    void stop(const Object& object);

    void update();

private:
    struct Tween {
        Ref<Object> object;  // empty once the tween is gone
        TweenCommand command;
        std::int64_t issueFrame = 0;
        std::int64_t frames = 0;  // into this cycle, its delay included
        bool paused = false;
        bool begun = false;
        bool backwards = false;
        Vec3 from{};
        Vec3 to{};
        double duration = 0;
    };

    void advance(Tween& tween);
    static void begin(Tween& tween);
    void apply(const Tween& tween, float progress);
    void endCycle(Tween& tween);

    const Clock& clock_;
    Random& random_;
    std::list<Tween> tweens_;
};

}  // namespace engine
