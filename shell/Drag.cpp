/*
 * Moves or turns an object with the finger. A press records how finger and object stand to each
 * other, and later moves reapply that, so the object doesn't jump when touched. In Drag, the
 * subclass's hook runs before the event is raised, so listeners see what the hook has done.
 */
#include "shell/Drag.h"

#include <cmath>

#include <glm/trigonometric.hpp>

namespace timberkin {
namespace {

constexpr Area kMixingBox{1.16, 2.31, 0.67, 2.55};

void raiseSprites(const Object& object, int by) {
    // An inactive object hides its whole branch from the change; an active one without a sprite
    // still passes it on.
    if (!object.active()) return;
    if (auto* sprite = object.find<Sprite>()) sprite->order += by;
    for (const Object* child : object.children()) raiseSprites(*child, by);
}

float angleOf(Vec2 direction) {
    return glm::degrees(std::atan2(direction.y, direction.x));
}

}  // namespace

void Drag::onPress(Vec2 point) {
    offset = object().position() - point;
    pressed();
    ActionDownEvent.raise();
}

void Drag::onDrag(Vec2 point) {
    object().setPosition(point + offset);
    dragged();
    ActionMoveEvent.raise();
}

void Drag::onRelease() {
    released();
    ActionUpEvent.raise();
}

DragMixIngredients::DragMixIngredients() {
    addStep("doBasicCollison", &DragMixIngredients::doBasicCollison);
    addStep("changeOrder", &DragMixIngredients::changeOrder);
}

bool DragMixIngredients::doBasicCollison() {
    if (!kMixingBox.contains(object().position())) return false;
    hide("Arrow");
    remove();
    object().remove<BoxCollider>();
    changeOrder(-50);
    return true;
}

void DragMixIngredients::changeOrder(int i) {
    raiseSprites(object(), i);
}

void RotateAxix::onPress(Vec2 point) {
    log("123");
    // With the finger at 90 degrees and the object at 30, this is 60. Dragging to 120 then gives a
    // world angle of 60, or a local one of 40 under a parent turned by 20.
    baseAngle = angleOf(point - object().position()) - angleOf(object().worldMatrix()[0]);
}

void RotateAxix::onDrag(Vec2 point) {
    const Object* parent = object().parent();
    const float parentAngle = parent ? parent->worldTransform().angles.z : 0;
    object().local().angles = {0, 0, angleOf(point - object().position()) - baseAngle - parentAngle};
}

}  // namespace timberkin
