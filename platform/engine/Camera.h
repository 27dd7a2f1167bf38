#pragma once

#include "platform/engine/Object.h"

namespace engine {

// Shows kStageSize around its object, looking straight along z. The first in a scene is the main camera.
class Camera : public Component {
public:
    Vec2 screenToWorld(Vec2 screen) const { return screen + object().position(); }
};

}  // namespace engine
