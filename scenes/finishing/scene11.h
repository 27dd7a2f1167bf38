#pragma once

#include "scenes/common/SceneScript.h"

namespace timberkin {

// Tidying up: nine tools go back onto their outlines, in any order.
class scene11 : public SceneScript {
public:
    scene11();

private:
    void onStart() override;
    void step();
    void step1();
    void toolPlaced(StepFlag placed);
    void loadscene();
};

}  // namespace timberkin
