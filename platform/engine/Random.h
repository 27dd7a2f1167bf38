#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The standard distributions differ between libraries; these give the same numbers everywhere.
class Random {
public:
    explicit Random(std::uint32_t seed = 0) : generator_(seed) {}

    // From `low` up to, but not including, `high`.
    int below(int low, int high) {
        return high > low ? low + static_cast<int>(generator_() % static_cast<unsigned>(high - low)) : low;
    }

    // From `low` to `high`, both included.
    float between(float low, float high) {
        const double share = static_cast<double>(generator_()) / static_cast<double>(std::mt19937::max());
        return low + static_cast<float>(share * (high - low));
    }

private:
    std::mt19937 generator_;
};

}  // namespace engine
