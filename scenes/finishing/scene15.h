#pragma once

#include "scenes/common/SceneScript.h"

namespace timberkin {

// The customer's garden. The finished piece rolls in, and the player may play again, go home or rate the
// game.
class scene15 : public SceneScript {
public:
    scene15();

private:
    void onCreate() override;
    void onStart() override;

    void step();
    void step1();
    void step2();
    void leave(Name button, std::string scene) const;
};

}  // namespace timberkin
