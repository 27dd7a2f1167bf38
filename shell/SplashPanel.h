#pragma once

#include "shell/Prelude.h"

namespace timberkin {

// Shows the splash screen for three seconds, then opens the main menu.
class SplashPanel : public Component {
public:
    static constexpr int kMainMenu = 1;  // in the list of scenes

private:
    void onStart() override { startRoutine(waitAndLeave()); }

    Routine waitAndLeave() {
        co_await waitSeconds(3);
        world().loadScene(kMainMenu);
    }
};

}  // namespace timberkin
