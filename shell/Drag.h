#pragma once

#include "shell/Directions.h"

namespace timberkin {

// The object follows the finger, and stays where it is let go.
class Drag : public Directions<Draggable> {
public:
    Signal<> ActionDownEvent;
    Signal<> ActionMoveEvent;
    Signal<> ActionUpEvent;

    void onPress(Vec2 point) final;
    void onDrag(Vec2 point) final;
    void onRelease() final;

protected:
    void onCreate() override { object().ensure<BoxCollider>(); }

    // For the richer drags. Each runs just before its event is raised.
    virtual void pressed() {}
    virtual void dragged() {}
    virtual void released() {}

    Vec2 offset{};  // from the finger to the object
};

// A Drag with a drop test against one fixed box, which a scene can call by name.
class DragMixIngredients : public Drag {
public:
    DragMixIngredients();

    // If the object is in the box, it is there for good.
    bool doBasicCollison();

    // Adds to the sorting order of the object's sprite and of all its active descendants'.
    void changeOrder(int i);
};

// The object turns about its pivot with the finger. Its collider must come from the scene.
class RotateAxix : public Draggable {
public:
    void onPress(Vec2 point) override;
    void onDrag(Vec2 point) override;

private:
    float baseAngle = 0;  // how far the finger is ahead of the object's x axis
};

}  // namespace timberkin
