#include "scenes/finishing/drag14.h"

#include <glm/common.hpp>

namespace timberkin {
namespace {

// The corners of the strip that the bucket keeps to.
constexpr Vec2 kTrackLow{-3.45, -2.71};
constexpr Vec2 kTrackHigh{3.84, -2.65};

// What falls is drawn between the bucket's back and its front.
constexpr int kBackOrder = 50;
constexpr int kFrontOrder = 60;

}  // namespace

void drag14::pressRows() {
    lift(kBackOrder);
    setOrder("bukf", kFrontOrder);
}

void drag14::dropRows() {
    object().setPosition(glm::clamp(object().position(), kTrackLow, kTrackHigh));
}

void drag14::releaseRows() {
    lower(kBackOrder);
    setOrder("bukf", kFrontOrder);
}

}  // namespace timberkin
