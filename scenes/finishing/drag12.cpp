#include "scenes/finishing/drag12.h"

#include "scenes/finishing/Painting.h"

namespace timberkin {
namespace {

constexpr int kRestingOrder = 17;
constexpr int kHeldSandpaperOrder = 50;
constexpr int kHeldCanOrder = 70;
constexpr float kAlphaPerFrame = 0.05;

}  // namespace

void drag12::pressRows() {
    const PaintPlan* plan = ordered(kPaintPlans);
    if (sanding()) {
        lift(kHeldSandpaperOrder);
        if (plan) downArrow(plan->sandingHint);
    } else if (const auto coat = coatInHand()) {
        lift(kHeldCanOrder);
        if (plan) downArrow(plan->coats[*coat].hint);
    }
}

void drag12::dropRows() {
    if (sanding()) {
        sand();
    } else if (const auto coat = coatInHand()) {
        paint(*coat);
    }
}

void drag12::releaseRows() {
    if (!sanding() && !coatInHand()) return;
    lower(kRestingOrder);
    stopRubbing();
}

bool drag12::sanding() const {
    return name() == "spaper" && flag(kSandpaperArmed);
}

// If this is the round's can: the index of the coat that it paints.
std::optional<std::size_t> drag12::coatInHand() const {
    for (std::size_t coat = 0; coat < kCoats.size(); ++coat) {
        if (flag(kCoats[coat].armed) && name() == pickedCan()) return coat;
    }
    return std::nullopt;
}

// The rough picture gives way to the sanded one. All five pieces are sanded in step, in view or not, and
// the sofa tells when they are done.
void drag12::sand() {
    if (!rubsIn(kSandingArea)) return;
    bool done = false;
    for (const Piece& piece : kPieces) {
        fadeIn(concat(piece.name, 1));
        if (!fadeOut(piece.name) && piece.name == "sofa") done = true;
    }
    if (done) finish(kSandingReward, "step2", kSandpaperArmed);
}

void drag12::paint(std::size_t coat) {
    const Piece* piece = ordered(kPieces);
    const PaintPlan* plan = ordered(kPaintPlans);
    if (!piece || !plan || !rubsIn(plan->coats[coat].area)) return;
    if (!fadeIn(piece->layer(kCoats[coat], game().cl))) {
        finish(plan->coats[coat].reward, "step6", kCoats[coat].armed);
    }
}

// Whether the tool is in the area. Outside it, the rubbing falls silent.
bool drag12::rubsIn(const Area& area) const {
    if (!area.contains(object().position())) {
        silence("show");
        return false;
    }
    log("first");
    return true;
}

// Both fades take one step, or give false if the alpha is past its bound already.
bool drag12::fadeIn(Name layer) const {
    if (sprite(layer).colour.a > 1) return false;
    rub(sprite(layer), kAlphaPerFrame);
    return true;
}

bool drag12::fadeOut(Name layer) const {
    if (sprite(layer).colour.a < 0) return false;
    rub(sprite(layer), -kAlphaPerFrame);
    return true;
}

void drag12::rub(Sprite& layer, float change) const {
    if (!sound("show").isPlaying()) play("show");
    layer.setAlpha(layer.colour.a + change);
}

void drag12::stopRubbing() const {
    silence("show");
    hide("Arrow");
}

void drag12::finish(Reward earned, Name step, StepFlag armed) {
    stopRubbing();
    remove();
    reward(earned);
    find("scene12").send(step);
    flag(armed) = false;
}

}  // namespace timberkin
