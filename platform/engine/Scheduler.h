#pragma once

#include <functional>
#include <list>

#include "platform/engine/Clock.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace engine {

class Component;

// Runs delayed calls and routines for as long as the component that owns them lives.
class Scheduler {
public:
    explicit Scheduler(const Clock& clock) : clock_(clock) {}

    // The call comes in a later frame, however short the delay.
    void delay(Component& owner, double seconds, std::function<void()> call);

    // Runs the routine at once, up to its first wait.
    void start(Component& owner, Routine routine);
    void stopRoutines(const Component& owner);

    void update();

    // Frees what has ended. A routine may stop itself, so that can't be done on the spot.
    void sweep();

private:
    struct Delayed {
        Ref<Component> owner;
        std::int64_t dueFrame;
        std::function<void()> call;
    };
    struct Running {
        Ref<Component> owner;
        std::int64_t startFrame;
        Routine routine;

        void advance();
    };

    const Clock& clock_;
    std::list<Delayed> delayed_;
    std::list<Running> routines_;
};

}  // namespace engine
