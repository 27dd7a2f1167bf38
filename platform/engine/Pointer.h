#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Input.h"

namespace engine {

// Marks its object as one that handles presses on its box collider. Any other object lets them through.
class Pressable : public Component {};

// A Pressable that the engine hands a whole drag, with the finger's world point.
class Draggable : public Pressable {
public:
    virtual void onPress(Vec2 point) = 0;
    virtual void onDrag(Vec2 point) = 0;  // in every frame of the press, moved or not
    virtual void onRelease() {}           // not called if the component was removed in mid-drag
};

// Gives each new touch to the screen UI or to a Draggable, and follows the one drag there can be.
class Pointer {
public:
    explicit Pointer(World& world) : world_(world) {}

    // What a press at a world point goes to, or null. Nearer wins, then a picture under the finger, then
    // the higher sorting order. Hidden objects take part.
    Pressable* pick(Vec2 point) const;

    void update();

private:
    void offer(Touch& touch);
    void follow();

    World& world_;
    Ref<Draggable> dragged_;
    int finger_ = 0;
};

}  // namespace engine
