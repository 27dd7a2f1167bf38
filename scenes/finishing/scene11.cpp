#include "scenes/finishing/scene11.h"

#include <algorithm>

#include "scenes/finishing/drag11.h"

namespace timberkin {
namespace {

constexpr Vec2 kBannerInView{-0.13, 0.26};
constexpr Vec2 kBannerGone{6.13, 0.26};

TweenCommand driftTo(Vec2 place) {
    return moveTo(place).delayed(2).over(1.5).linear();
}

}  // namespace

scene11::scene11() {
    addStep("step", &scene11::step);
    addStep("step1", &scene11::step1);
    for (const TidyRow& row : kTidyRows) {
        addStep(std::string(row.step), [this, &row] { toolPlaced(row.placed); });
    }
    addStep("loadscene", &scene11::loadscene);
    addStep("next_btn", [this] { hopTo("scene12"); });
}

// The banner drifts in to show the task...
void scene11::onStart() {
    tween("txt", driftTo(kBannerInView).then("step"));
}

// ...and out again.
void scene11::step() {
    tween("txt", driftTo(kBannerGone).then("step1"));
}

// All nine tools come alive at once.
void scene11::step1() {
    for (const TidyRow& row : kTidyRows) {
        pulse(row.item);
        find(row.item).add<drag11>(row);
        flag(row.armed) = true;
    }
}

void scene11::toolPlaced(StepFlag placed) {
    flag(placed) = true;
    after(0.1, "loadscene");
}

// Runs after every tool. Only the first run that finds the board full celebrates, as it clears the flags.
void scene11::loadscene() {
    if (!std::ranges::all_of(kTidyRows, flag, &TidyRow::placed)) return;
    for (const TidyRow& row : kTidyRows) flag(row.placed) = false;
    celebrateAndRevealNext();
}

}  // namespace timberkin
