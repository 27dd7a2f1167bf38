#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/Value.h"

namespace content {

// The mixer unpacks the effects that a scene may play before its first frame, so that starting one takes
// no time. Together they may unpack to this many bytes by their packets, 95 seconds at the mixer's rate; the
// busiest shipped scene's, the forest's, come to 3,207,170, and all the game's to 6.1 million.
inline constexpr std::int64_t kMostEffectBytesInScene = std::int64_t{8} * 1024 * 1024;

// The clips that a scene names which are short enough to be effects, each file once however often it is
// named or under however many names; a fault names the place where they go past their bound.
class SceneSounds {
public:
    // `name` is where the clip is asked for.
    void add(const engine::Clip& clip, const engine::Value& name);

    const std::vector<const engine::Clip*>& effects() const { return effects_; }

private:
    std::int64_t bytes_ = 0;
    std::vector<const engine::Clip*> effects_;
    std::unordered_set<std::string> files_;  // by the clip that stands for each
};

}  // namespace content
