#pragma once

#include <array>
#include <vector>

#include "scenes/common/SceneScript.h"

namespace timberkin {

// The sawmill. In each of three passes a log rides into the machine, the player switches it on, a plank rides
// out and the player switches it off. From the first plank on, "next" leads to the order's cutting scene.
class scene4 : public SceneScript {
public:
    scene4();

    // For the chair, the table, the sofa, the bed and the cabinet.
    static constexpr std::array kCuttingScenes{"scene5", "scene18", "scene17", "scene16", "scene19"};

private:
    void onStart() override { step(); }

    void step();
    void step1();
    void step2();
    void step3();
    void btn_on();
    void step4();
    void step5();
    void step6();
    void step7();
    void btn_off();
    void step8();
    void loadscene();
    void next_btn();

    void pan(Vec2 view, float seconds, Name nextStep = {}) const;
    std::vector<Object*> rollers() const;
    void waitForSwitch(Name button) const;

    int counter = 1;  // the pass
};

}  // namespace timberkin
