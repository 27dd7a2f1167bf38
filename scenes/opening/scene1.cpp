#include "scenes/opening/scene1.h"

namespace timberkin {
namespace {

constexpr int kCustomers = 4;
constexpr Vec2 kCustomerPlace{-3.1867, -1.8079};
constexpr Vec2 kNextAtCounter{3.35, -2.46};

}  // namespace

scene1::scene1() {
    addStep("step1", &scene1::step1);
    addStep("step2", &scene1::step2);
    addStep("step3", &scene1::step3);
    addStep("loadscene", &scene1::loadscene);
    addStep("next_btn", [this] { hopTo("scene2"); });
}

// The speech bubble begins as nothing.
void scene1::onCreate() {
    tween("bar", scaleTo(0).over(0.01).linear());
}

void scene1::onStart() {
    person = world().random().below(1, kCustomers + 1);
    after(0.5, "step1");
}

// The customer walks in.
void scene1::step1() {
    log("step1");
    tween(concat("chracter", person), moveTo(kCustomerPlace).over(1.5).linear().then("step2"));
    show("bar");
    game().gender = person;
}

// The bubble grows.
void scene1::step2() {
    tween("bar", scaleTo(1).over(2).eased(EaseCurve::easeInOutSine).then("step3"));
}

// The order appears in it.
void scene1::step3() {
    log("step3");
    if (++game().counting > kCabinet) game().counting = kChair;
    game().choice = game().counting;
    show(concat("item", game().choice));
    log(concat("choice", game().choice));
    after(0.1, "loadscene");
}

// The customer asks for it aloud, and the way on opens.
void scene1::loadscene() {
    play("greet");
    celebrate();
    revealNext(kNextAtCounter);
}

}  // namespace timberkin
