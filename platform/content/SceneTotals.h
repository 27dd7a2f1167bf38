#pragma once

#include <cstdint>
#include <unordered_set>

#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"
#include "platform/engine/Value.h"

namespace content {

// What the scene's pictures' records hold in memory, for as long as the scene is shown: their names, solid
// parts and masks. The busiest shipped scene's come to 119,321 bytes.
inline constexpr int kMostDescribedInScene = 16'000'000;

// What a scene draws and keeps as its components are set up, against the bounds of a scene as a whole (in
// platform/engine/Cost.h); each fault names the place where the scene goes past one.
class SceneTotals {
public:
    // `at` is the component's settings.
    void add(const engine::Component& component, const engine::Value& at);

    // A picture counts once however often the scene asks for it. `name` is where it is asked for.
    void add(const engine::Picture& picture, const engine::Value& name);

private:
    std::int64_t sprites_ = 0;
    std::int64_t particles_ = 0;
    std::int64_t tiles_ = 0;
    std::int64_t pixels_ = 0;
    std::int64_t described_ = 0;
    double stages_ = 0;
    std::unordered_set<const engine::Picture*> pictures_;
};

}  // namespace content
