#pragma once

#include "platform/engine/Clock.h"

namespace sdl {

// Says how many of the game's 60 frames a second are due. Times are seconds of real time.
class Pacer {
public:
    explicit Pacer(double now) : next_(now) {}

    // A slow display gets several frames for each picture. After a stall the lost time is simply dropped.
    int framesDue(double now) {
        if (now - next_ > kLongestCatchUp) next_ = now;
        int frames = 0;
        for (; next_ <= now + kSlack; next_ += engine::kFrameTime) ++frames;
        return frames;
    }

    double secondsToWait(double now) const { return std::max(0.0, next_ - now); }

private:
    static constexpr double kLongestCatchUp = 0.1;
    static constexpr double kSlack =
        0.002;  // so that a 60 Hz display's jitter doesn't skip and double frames

    double next_;
};

}  // namespace sdl
