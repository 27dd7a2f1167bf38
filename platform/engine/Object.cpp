#include "platform/engine/Object.h"

#include <algorithm>

#include "platform/engine/World.h"

namespace engine {

void Object::setName(std::string name) {
    if (isStandIn()) return;
    world_.unlist(*this);
    name_ = std::move(name);
    world_.list(*this);
}

glm::mat4 Object::worldMatrix() const {
    return parent_ ? parent_->worldMatrix() * local_.matrix() : local_.matrix();
}

Transform Object::worldTransform() const {
    return parent_ ? outOf(parent_->worldTransform(), local_) : local_;
}

void Object::setPosition3(Vec3 point) {
    // Under an unturned, unscaled parent at (2, 0), the world point (5, 0) is stored as (3, 0).
    local_.position = parent_ ? into(parent_->worldTransform(), {point}).position : point;
}

void Object::setParent(Object* parent) {
    if (isStandIn() || (parent && parent->isStandIn())) return;
    // The walk meets this object if the new parent is itself or one of its descendants. Such a
    // ring would make worldMatrix and active recurse without end.
    for (const Object* above = parent; above; above = above->parent_) {
        if (above != this) continue;
        world_.record(Event::error, concat("\"", name_, "\" can't become its own descendant"));
        return;
    }
    // Worked out before link, while worldTransform still goes through the old parent. An object at
    // world x 3 that moves under a plain parent at x 5 gets local x -2.
    local_ = parent ? into(parent->worldTransform(), worldTransform()) : worldTransform();
    link(parent);
    refresh();
}

void Object::link(Object* parent) {
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
}

Component& Object::attach(std::unique_ptr<Component> component) {
    // The object owns the component before anything else happens, so the returned reference holds
    // even if the component is removed at once because the object is dead. On an object not yet
    // awake, it waits for wake().
    Component& added = *components_.emplace_back(std::move(component));
    added.object_ = this;
    if (!alive()) {
        added.remove();
    } else if (!isStandIn()) {
        world_.components_.push_back(&added);
        if (awake_) added.wake();
    }
    return added;
}

std::vector<Component*> Object::components() const {
    std::vector<Component*> living;
    for (const auto& component : components_) {
        if (component->alive()) living.push_back(component.get());
    }
    return living;
}

void Object::send(std::string_view step, const Argument& argument) {
    bool received = isStandIn();
    for (Component* component : components()) {
        // The list is a snapshot, and a step may remove a component that comes later in it, so
        // each is asked again whether it lives.
        if (component->alive() && component->receive(step, argument)) received = true;
    }
    if (!received) world_.reportMissing(concat("step \"", step, "\" of \"", name_, "\""));
}

bool Object::hasStep(std::string_view step) const {
    return std::ranges::any_of(components(), [step](const Component* each) { return each->hasStep(step); });
}

bool Object::hasSteps() const {
    return std::ranges::any_of(components(), [](const Component* each) { return each->hasSteps(); });
}

void Object::pauseTweens() {
    world_.tweens().setPaused(*this, true);
}

void Object::resumeTweens() {
    world_.tweens().setPaused(*this, false);
}

void Object::stopTweens() {
    world_.tweens().stop(*this);
}

void Object::setActive(bool active) {
    if (isStandIn()) return;
    switchedOn_ = active;
    refresh();
}

void Object::refresh() {
    for (Component* component : components()) {
        if (!active()) component->stopAllRoutines();
        component->refresh();
    }
    for (Object* child : std::vector(children_)) child->refresh();
}

void Object::keepAcrossScenes() {
    // destroy takes children along, so as a root the object can't go down with a former parent.
    setParent(nullptr);
    persistent_ = true;
}

Object& Object::clone(Vec2 point) const {
    if (isStandIn()) return *world_.standIn_;
    Object& copy = world_.create(name_ + "(Clone)");
    copy.tag = tag;
    copy.local_ = {{point, 0}, Vec3(0), local_.scale};
    copy.held_ = held_;
    for (const Component* component : components()) {
        // copyTo may add no component or several; those from this index on are the new ones, and
        // take over the source of the component they came from.
        const std::size_t before = copy.components_.size();
        component->copyTo(copy);
        for (std::size_t i = before; i < copy.components_.size(); ++i) {
            copy.components_[i]->setSource(component->source());
        }
    }
    // Woken last, so that no component begins before all the copies and their sources are in
    // place.
    copy.wake();
    return copy;
}

void Object::destroy() {
    if (!alive() || isStandIn()) return;
    // Each child unlinks itself from children_ as it is destroyed, so the loop needs a copy.
    for (Object* child : std::vector(children_)) child->destroy();
    for (Component* component : components()) component->remove();
    die();
    link(nullptr);
    world_.unlist(*this);
    world_.somethingWasRemoved_ = true;
}

void Object::wake() {
    awake_ = true;
    for (Component* component : components()) component->wake();
}

Object& Object::standInFor(const std::type_info& missing) {
    if (!isStandIn()) world_.reportMissing(concat(classNameOf(missing), " of \"", name_, "\""));
    return *world_.standIn_;
}

bool Object::isStandIn() const {
    return this == world_.standIn_.get();
}

}  // namespace engine
