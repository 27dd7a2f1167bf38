#include "scenes/finishing/drag11.h"

namespace timberkin {
namespace {

constexpr int kLyingOrder = 5;
constexpr int kPlacedOrder = 55;
constexpr int kHeldOrder = 100;
constexpr Vec2 kParkingPoint{6.8858, 6.75571};

}  // namespace

void drag11::pressRows() {
    ghost(row_.outline);
    lift(kHeldOrder);
}

// The item leaves the stage, and its outline, shown in full, hangs on the board in its stead.
void drag11::dropRows() {
    if (!accepts(row_.armed, row_.area)) return;
    put(row_.item, kParkingPoint);
    flag(row_.armed) = false;
    setOrder(row_.item, kPlacedOrder);
    reward(row_.reward, find(row_.outline).position());
    remove();
    find("scene11").send(row_.step);
    show(row_.outline);
    hide(row_.item);
}

void drag11::releaseRows() {
    hide(row_.outline);
    lower(kLyingOrder);
}

}  // namespace timberkin
