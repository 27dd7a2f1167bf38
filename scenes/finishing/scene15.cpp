#include "scenes/finishing/scene15.h"

#include "scenes/finishing/Pieces.h"
#include "shell/StorePage.h"

namespace timberkin {
namespace {

constexpr Vec2 kCustomerPlace{3.75, -1.8079};
constexpr Vec2 kTrolleyStop{-1.76, 0.27};
constexpr float kButtonFlight = 2.003;
constexpr float kButtonPulse = 1.02;

struct Button {
    std::string_view name;
    Vec2 place;
};

constexpr std::array<Button, 3> kButtons{
    {{"replay", {1.80325, -2.45}}, {"rateus", {-0.2437, -2.28}}, {"home", {-2.5496, -2.48}}}};

}  // namespace

scene15::scene15() {
    addStep("step", &scene15::step);
    addStep("step1", &scene15::step1);
    addStep("step2", &scene15::step2);
    addStep("ree", [this] { leave("replay", "scene1"); });
    addStep("ho", [this] { leave("home", "mainmenu"); });
    addStep("rate", [this] { find("store").get<StorePage>().open(); });
}

// The customer who ordered the piece waits at the door. The pieces that weren't ordered stay out of view.
void scene15::onCreate() {
    put(concat("chracter", game().gender), kCustomerPlace);
    for (const Piece* other : notOrdered(kPieces)) setAside(other->root);
}

void scene15::onStart() {
    for (const Name burst : {"prtt1", "prtt2", "prtt3"}) celebrate(burst);
    play("task");
    step();
}

// The piece, in the player's colours, is fastened to the trolley.
void scene15::step() {
    const Piece* piece = ordered(kPieces);
    if (!piece) return;
    for (const Coat& coat : kCoats) show(piece->pickedLayer(coat));
    find(piece->root).setParent(&find("troly"));
    after(0.1, "step1");
}

// The trolley rolls in.
void scene15::step1() {
    tween("troly", rollTo(kTrolleyStop).then("step2"));
    spinWheels(kTrolleyWheelSpeed);
}

// It has arrived: the buttons come up, and take presses even on their way.
void scene15::step2() {
    stopWheels();
    for (const auto& [name, place] : kButtons) {
        enableButton(name);
        tween(name, moveTo(place).over(kButtonFlight).eased(EaseCurve::easeInOutElastic));
        pulse(name, kButtonPulse);
    }
}

void scene15::leave(Name button, std::string scene) const {
    play("click");
    hopTo(std::move(scene), button);
}

}  // namespace timberkin
