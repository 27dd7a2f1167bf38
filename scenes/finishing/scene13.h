#pragma once

#include "scenes/common/SceneScript.h"
#include "scenes/finishing/Decorating.h"

namespace timberkin {

// The sewing room. The player puts two or three decorations on the painted piece, one after the other, and
// then lifts it all onto the trolley.
class scene13 : public SceneScript {
public:
    scene13();

private:
    // The steps that one decoration goes through, and the one that follows it.
    struct TurnSteps {
        const char* flyIn;
        EaseCurve flight;
        const char* arm;
        const char* next;
    };

    void onCreate() override;
    void onStart() override { receive("step1"); }

    void addTurn(std::size_t turn, const TurnSteps& steps);
    void prev();
    void btn();
    void step11();
};

}  // namespace timberkin
