#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "scenes/common/DragScript.h"
#include "scenes/common/SceneScript.h"

namespace timberkin {

enum class CuttingTool { saw, machine };

constexpr Vec2 kSawRest{3.206, 0.54611};
constexpr Vec2 kMachineRest{4.19, -1.17};

// All that differs between the five cutting scenes. Its planks are cut one after another, each in a
// "group" of steps; groups count from 1.
struct CuttingPlan {
    // Sorting orders of whatever is dragged.
    static constexpr int kRestingOrder = 50;
    static constexpr int kSawingOrder = 55;
    static constexpr int kHeldOrder = 60;

    // The sheet, "ch_wood", is armed after the last group.
    static constexpr StepFlag kWoodArmed = &GameManager::p11;

    struct Plank {
        int number;  // plank 3 is the sprite "items3", and its marks are "btn31", "btn32"...
        int marks;
        Vec2 hint;  // where the hint arrow bobs while a tool is held
        Area drop;
        Vec2 snap;
        Reward sawReward;
        Reward machineReward;

        std::string sprite() const { return concat("items", number); }
        std::string mark(int which) const { return concat("btn", number, which); }
    };

    // How much of a cut goes on while the tool glides home.
    enum class Finish {
        plain,         // nothing
        partlyMerged,  // the marks, and the saw's sound and strokes
        merged,        // those, the saw's dust and the machine's sound
    };

    // The ways in which one group can be unlike the rest.
    struct Quirks {
        int sawHeldOrder = kHeldOrder;
        int sawDroppedOrder = kSawingOrder;
        int machineDroppedOrder = kRestingOrder;
        bool otherHintStays = false;  // taking a tool hides only its own step hint
        Finish finish = Finish::plain;
        Vec2 machineRest = kMachineRest;
        std::optional<int> extraStepsFrom{};  // numbers the steps to the sixth and later marks out of turn
    };

    struct Wood {
        Reward reward;
        Area drop{-2.04, -0.35, -1.39, -0.081};
        std::optional<Vec2> hint{};
        int heldOrder = kHeldOrder;
    };

    std::string scene;
    std::string nextScene;
    std::vector<Plank> planks;
    std::map<int, Quirks> quirks{};  // by group
    Wood wood;
    bool endsWithBurst = true;
    Vec2 nextPlace = kNextPlace;

    int groups() const { return static_cast<int>(planks.size()); }
    const Plank& plank(int group) const { return planks.at(group - 1); }
    Quirks quirksOf(int group) const;

    // The group that waits for a tool now, if any. Group g is armed by the flag p<g>.
    std::optional<int> armedGroup() const;

    // Steps are numbered in tens. In group 2, "step11" arms the tools, "step12" heads for the first mark,
    // "step13" for the second, and the step after the last mark's finishes. The machine's end in "a".
    static std::string armStep(int group);
    std::string markStep(int group, CuttingTool tool, int mark) const;
    std::string finishStep(int group, CuttingTool tool) const;
};

extern const CuttingPlan kChairCutting;
extern const CuttingPlan kTableCutting;
extern const CuttingPlan kSofaCutting;
extern const CuttingPlan kBedCutting;
extern const CuttingPlan kCabinetCutting;

inline constexpr std::array kCuttingPlans{&kChairCutting, &kTableCutting, &kSofaCutting, &kBedCutting,
                                          &kCabinetCutting};

}  // namespace timberkin
