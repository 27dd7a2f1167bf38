#include "scenes/finishing/scene12.h"

#include "scenes/finishing/Painting.h"
#include "scenes/finishing/drag12.h"

namespace timberkin {
namespace {

constexpr Vec2 kSandpaperShelf{3.95, 2};
constexpr Vec2 kCanReady{-1.12, -2.59};
constexpr Vec2 kCanAway{-1.12, -4.59};
constexpr float kPause = 0.5;

}  // namespace

scene12::scene12() {
    addStep("step1", &scene12::step1);
    addStep("step2", &scene12::step2);
    addStep("step3", &scene12::step3);
    addStep("btn_paint", &scene12::btn_paint);
    addStep("step4", &scene12::step4);
    addStep("step5", &scene12::step5);
    addStep("step6", &scene12::step6);
    addStep("step7", &scene12::step7);
    addStep("loadscene", [this] { celebrateAndRevealNext(); });
    addStep("next_btn", [this] { hopTo("scene14"); });
}

// The piece that was ordered comes onto the dust sheet, with all its hidden layers. The others stay out of
// view, and are only sanded.
void scene12::onCreate() {
    for (const Piece* other : notOrdered(kPieces)) {
        setAside(other->name, concat(other->name, 1));
        for (const Coat& coat : kCoats) {
            for (int colour = 1; colour <= std::ssize(kPots); ++colour) setAside(other->layer(coat, colour));
        }
    }
    const Piece* piece = ordered(kPieces);
    const PaintPlan* plan = ordered(kPaintPlans);
    if (!piece || !plan) return;
    put(piece->name, plan->place);
    put(concat(piece->name, 1), plan->place);
    for (std::size_t coat = 0; coat < kCoats.size(); ++coat) {
        for (int colour = 1; colour <= std::ssize(kPots); ++colour) {
            put(piece->layer(kCoats[coat], colour), plan->coats[coat].place);
        }
    }
}

void scene12::onStart() {
    counter = 1;
    step1();
}

// The sandpaper asks to be picked up.
void scene12::step1() {
    pulse("spaper");
    arm<drag12>("spaper", kSandpaperArmed);
}

// The piece is smooth: the sandpaper springs onto its shelf.
void scene12::step2() {
    tween("spaper", moveTo(kSandpaperShelf).elastic().then("step3"));
}

// The pots ask for the first pick.
void scene12::step3() {
    if (counter != 1) return;
    for (const Name pot : kPots) pulse(pot);
    setPicking(true);
}

// A pot was pressed. A finger that was already on another pot still reports when it lifts, and must not
// change the colour under a can that is on its way.
void scene12::btn_paint(int temp) {
    if (!picking || !inPaintRound()) return;
    game().cl = temp;
    game().*kCoats[counter - 1].colour = temp;
    for (const Name pot : kPots) pauseTweens(pot);
    setPicking(false);
    after(kPause, "step4");
}

// The can of that colour springs up.
void scene12::step4() {
    if (inPaintRound()) tween(pickedCan(), moveTo(kCanReady).elastic().then("step5"));
}

// It asks to be picked up.
void scene12::step5() {
    if (!inPaintRound()) return;
    pulse(pickedCan());
    arm<drag12>(pickedCan(), kCoats[counter - 1].armed);
}

// The coat is on: the can leaves.
void scene12::step6() {
    tween(pickedCan(), moveTo(kCanAway).elastic().then("step7"));
}

// On to the next pick, or to the end.
void scene12::step7() {
    ++counter;
    if (inPaintRound()) {
        for (const Name pot : kPots) resumeTweens(pot);
        setPicking(true);
    } else {
        after(kPause, "loadscene");
    }
}

bool scene12::inPaintRound() const {
    return counter >= 1 && counter <= std::ssize(kCoats);
}

void scene12::setPicking(bool on) {
    picking = on;
    for (const Name pot : kPots) find(pot).get<TouchButton>().setEnabled(on);
}

}  // namespace timberkin
