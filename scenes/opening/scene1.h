#pragma once

#include "scenes/common/SceneScript.h"

namespace timberkin {

// The shop. A customer walks in and orders the next piece of the cycle chair, table, sofa, bed, cabinet.
// This is where a play gets its `gender` and its `choice`.
class scene1 : public SceneScript {
public:
    scene1();

private:
    void onCreate() override;
    void onStart() override;

    void step1();
    void step2();
    void step3();
    void loadscene();

    int person = 0;  // this visit's customer, 1 to 4
};

}  // namespace timberkin
