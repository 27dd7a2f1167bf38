#pragma once

#include "scenes/common/SceneScript.h"

namespace timberkin {

// The paint studio. The player sands the piece, then three times picks a pot and paints with its can:
// the foot, the middle and the head.
class scene12 : public SceneScript {
public:
    scene12();

private:
    void onCreate() override;
    void onStart() override;

    void step1();
    void step2();
    void step3();
    void btn_paint(int temp);
    void step4();
    void step5();
    void step6();
    void step7();

    bool inPaintRound() const;
    void setPicking(bool on);

    int counter = 0;       // the paint round, from 1; 4 when all are done
    bool picking = false;  // the pots are waiting for a pick
};

}  // namespace timberkin
