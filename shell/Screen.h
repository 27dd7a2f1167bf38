#pragma once

#include <string>

#include "shell/Directions.h"

namespace timberkin {

// The script of a scene that the player plays in: the menu and all the workshop's scenes.
class Screen : public Script {
protected:
    void onUpdate() override { world().device().setOrientation(Orientation::landscapeLeft); }

    // Leaves for another scene by way of the loading scene.
    void leaveFor(std::string scene) const {
        game().sceneNumber = std::move(scene);
        world().loadScene("scene20_Loading");
    }
};

}  // namespace timberkin
