#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

constexpr int kFramesPerSecond = 60;
constexpr double kFrameTime = 1.0 / kFramesPerSecond;

// The frames that it takes for a time to pass. The slack keeps 0.1f seconds at 6 frames and not 7.
inline std::int64_t framesIn(double seconds) {
    return std::max<std::int64_t>(0, std::llround(std::ceil(seconds * kFramesPerSecond - 1e-3)));
}

// Game time moves by whole frames. Real time is told by the host, and goes on through a stall.
struct Clock {
    std::int64_t frame = 0;
    double realTime = 0;

    double time() const { return static_cast<double>(frame) * kFrameTime; }
};

// Measures real time from when it is made.
class Stopwatch {
public:
    explicit Stopwatch(const Clock& clock) : clock_(clock), start_(clock.realTime) {}

    float seconds() const { return static_cast<float>(clock_.realTime - start_); }
    bool reached(float mark) const { return seconds() >= mark - 1e-5f; }

private:
    const Clock& clock_;
    double start_;
};

}  // namespace engine
