#pragma once

#include "scenes/cutting/CuttingPlan.h"

namespace timberkin {

// The player drops the saw or the machine on one plank after another, and the tool runs round it by itself,
// from mark to mark. Then the player pulls the sheet off the bench.
//
//     arm -> (drop) -> first mark -> ... -> last mark -> finish -> arm the next group ...
//     ... -> step102 -> (drop) -> step103 -> loadscene -> (press) -> next_btn
class CuttingScene : public SceneScript {
protected:
    explicit CuttingScene(const CuttingPlan& plan);

    // Each gives out the scene's own drag scripts and sets the flag.
    virtual void armTools(StepFlag armed) const = 0;
    virtual void armWood() const = 0;

private:
    void addPathSteps(int group, CuttingTool tool);
    void onStart() override { armGroup(1); }

    void armGroup(int group) const;
    void startCut(int group, CuttingTool tool);
    void headForNextMark(int group, CuttingTool tool);
    void finishCut(int group, CuttingTool tool) const;
    void endSawingAndMarks(int group) const;
    void endSawDustAndMotor() const;

    void step102();
    void loadscene();

    const CuttingPlan& plan_;
    int counter = 0;  // the mark that the tool is heading for
};

// A cutting scene that hands out these two drag scripts.
template <class Saw, class Machine>
class CuttingSceneWith : public CuttingScene {
protected:
    explicit CuttingSceneWith(const CuttingPlan& plan) : CuttingScene(plan) {}

private:
    void armTools(StepFlag armed) const override {
        arm<Saw>("saw", armed);
        arm<Machine>("mac", armed);
    }
    void armWood() const override { arm<Saw>("ch_wood", CuttingPlan::kWoodArmed); }
};

}  // namespace timberkin
