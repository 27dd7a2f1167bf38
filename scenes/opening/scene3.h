#pragma once

#include "scenes/common/SceneScript.h"
#include "scenes/opening/Forest.h"

namespace timberkin {

// The forest. The player saws through each of two trees twice, under the crown and at the foot; then a
// truck calls at both logs, and the player opens its side and loads them.
class scene3 : public SceneScript {
public:
    scene3();

private:
    enum Pass { kOpening, kFirstTree, kSecondTree, kFirstLog, kSecondLog };
    struct Tree;

    void onStart() override;

    // Steps that do nothing outside the passes that they have work for.
    void addStepFor(Pass first, Pass last, std::string name, void (scene3::*step)());

    // Felling
    void step1();
    void bannerGone();
    void step2();
    void step3();
    void step4();
    void step5();
    void step6();
    void step7();
    void step8();
    void step9();
    void step10();

    // Loading
    void step11();
    void step12();
    void btn_dor();
    void step13();
    void step14a();
    void step14();
    void step16();
    void loadscene();
    void next_btn();

    // What the present pass is about.
    const Tree& tree() const;
    const forest::Load& load() const;

    void glide(Name name, Vec2 place, Name nextStep) const;
    void prepare(const forest::Cut& cut, int barOrder) const;
    void offer(const forest::Cut& cut) const;
    void leave(const forest::Cut& cut) const;
    void swingDoor(float angle, Name nextStep) const;
    void attachToTruck(Name name) const;
    void detach(Name name) const;

    int counter = kOpening;
};

}  // namespace timberkin
