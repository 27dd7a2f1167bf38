#pragma once

#include "shell/Drag.h"

namespace timberkin {

// The numbers of a task sound, a spoken praise and a burst: {2, 5, 5} is "task2", "greet5" and "pr5".
struct Reward {
    int task;
    int greet;
    int burst;
};

// What a scene adds to an object to let the player drag it to a place. A scene's own class supplies the
// rows of its drag table. A drop row that accepts calls remove(), which ends the drag with no release.
class DragScript : public Drag {
protected:
    virtual void pressRows() {}
    virtual void dropRows() {}     // in every frame of the drag, once the object has followed the finger
    virtual void releaseRows() {}  // once the object is back home

    const std::string& name() const { return object().name(); }

    // A drop row's test: its flag is set, and the object's pivot lies strictly inside the area.
    bool accepts(StepFlag armed, const Area& area) const {
        return flag(armed) && area.contains(object().position());
    }

    // The usual press: the pulse freezes, the object comes to the front, and it clicks.
    void lift(int order) const;

    // The usual release: the pulse goes on and the object drops back.
    void lower(int order) const;

    // The hint arrow bobs at a world point.
    void downArrow(Vec2 point) const;

    // The drop reward. Its burst goes off at this object, or at the given world point.
    void reward(Reward reward) const { this->reward(reward, object().position()); }
    void reward(Reward reward, Vec2 where) const;

    Vec2 pos{};  // home: where the object was when this script started

private:
    void onStart() final { pos = object().position(); }
    void pressed() final { pressRows(); }
    void dragged() final { dropRows(); }
    void released() final;
};

}  // namespace timberkin
