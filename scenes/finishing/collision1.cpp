#include "scenes/finishing/collision1.h"

#include <algorithm>

namespace timberkin {

void collision1::configure(Settings& settings) {
    settings.require("Temp", Temp);
}

void collision1::onTriggerEnter(Object& other) {
    if (object().name() != "bukf") return;
    if (other.tag == kGoodCatch) {
        keep(other);
    } else {
        refuse();
    }
}

// A tool stops falling and rides in the bucket from now on.
void collision1::keep(Object& tool) {
    if (Temp) Temp->gravity = false;
    tool.setParent(&find("buck"));
    tool.setLocalPosition({0, 0});
    tool.remove<RigidBody>();
    tool.remove<BoxCollider>();
    put("pr2", object().position());
    emit("pr2");
    sum += a;
    if (find("bar2").scale().y >= 1) return;
    play("itemS");
    moveBar();
}

// A fruit costs a step, and falls on.
void collision1::refuse() {
    play("itemSp");
    sum = std::max(sum - a, 0.0f);
    moveBar();
}

void collision1::moveBar() const {
    tween("bar2", scaleTo({.x = 1, .y = sum}).linear());
}

}  // namespace timberkin
