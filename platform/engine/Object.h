#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace engine {

// A named thing in the scene: a place in the tree of objects, and the components that give it a look and
// a behaviour. World::create makes one.
class Object final : public Referable {
public:
    Object(World& world, std::string name) : world_(world), name_(std::move(name)) {}

    World& world() const { return world_; }
    const std::string& name() const { return name_; }
    void setName(std::string name);

    std::string tag;

    // --- Place ---

    Transform& local() { return local_; }
    const Transform& local() const { return local_; }
    glm::mat4 worldMatrix() const;
    Transform worldTransform() const;

    // In the world.
    Vec2 position() const { return position3(); }
    Vec3 position3() const { return worldMatrix()[3]; }
    void setPosition(Vec2 point) { setPosition3({point, 0}); }
    void setPosition3(Vec3 point);

    // Within the parent.
    Vec2 localPosition() const { return local_.position; }
    void setLocalPosition(Vec2 point) { local_.position = {point, 0}; }
    Vec2 scale() const { return local_.scale; }
    Vec3 angles() const { return canonicalAngles(local_.angles); }
    void turnBy(float degrees) { local_.angles.z += degrees; }

    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }

    // Keeps the world position, rotation and scale. Null makes this a root object.
    void setParent(Object* parent);

    // --- Components ---

    template <class T, class... Arguments>
    T& add(Arguments&&... arguments) {
        return static_cast<T&>(attach(std::make_unique<T>(std::forward<Arguments>(arguments)...)));
    }
    Component& attach(std::unique_ptr<Component> component);

    // The first component of that type, or null.
    template <class T>
    T* find() const {
        for (const auto& component : components_) {
            if (T* match = component->alive() ? dynamic_cast<T*>(component.get()) : nullptr) return match;
        }
        return nullptr;
    }

    // The same, added first if there is none.
    template <class T>
    T& ensure() {
        T* component = find<T>();
        return component ? *component : add<T>();
    }

    // The same for a component that ought to be there. If it isn't: an error line and a harmless stand-in.
    template <class T>
    T& get() {
        T* component = find<T>();
        return component ? *component : standInFor(typeid(T)).ensure<T>();
    }

    // Does nothing if there is none.
    template <class T>
    void remove() {
        if (T* component = find<T>()) component->remove();
    }

    std::vector<Component*> components() const;

    // Runs the step of that name in every component that has one; an error line if none has.
    void send(std::string_view step, const Argument& argument = {});
    bool hasStep(std::string_view step) const;
    bool hasSteps() const;

    // --- Tweens ---

    void pauseTweens();
    void resumeTweens();
    void stopTweens();

    // --- Life ---

    // Switched on, and so are all its ancestors.
    bool active() const { return switchedOn_ && (!parent_ || parent_->active()); }
    void setActive(bool active);

    // Lets this object and its children outlive the scene.
    void keepAcrossScenes();

    // A new root object at a world point, with copies of the sprite, collider and rigid body.
    Object& clone(Vec2 point) const;

    // Keeps what the object's components point to, such as what a picture's record describes, for as long
    // as the object lives. A clone keeps it too.
    void hold(std::shared_ptr<const void> held) { held_.push_back(std::move(held)); }

    // Removes the object with its components and children.
    void destroy();

    // Lets components that were added while the object was being built begin their lives.
    void wake();

private:
    friend class World;

    Object& standInFor(const std::type_info& missing);
    bool isStandIn() const;
    void link(Object* parent);
    void refresh();

    World& world_;
    std::string name_;
    Transform local_;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::shared_ptr<const void>> held_;
    bool switchedOn_ = true;
    bool awake_ = false;
    bool persistent_ = false;
};

}  // namespace engine
