#pragma once

#include <string>

#include "shell/Screen.h"

namespace timberkin {

// Where the "next" button comes to rest in most scenes.
constexpr Vec2 kNextPlace{3.9515, -2.3725};

// The script of a workshop scene: a chain of named steps. It sits on the object that bears its class's name.
// Name the steps in the constructor, lay things out in onCreate and begin the chain in onStart.
class SceneScript : public Screen {
protected:
    // Says "drag me" or "press me", until another Scale replaces it.
    void pulse(Name name, float size = 1.07f) const { tween(name, scaleTo(size).loop()); }

    // Lets the player drag an object: gives it the drag script, if it has none, and sets the row's flag.
    template <class DragClass>
    void arm(Name name, StepFlag armed) const {
        find(name).ensure<DragClass>();
        flag(armed) = true;
    }

    // The wheels "tire1" and "tire2" of the truck or the trolley.
    void spinWheels(float degreesPerSecond) const;
    void stopWheels() const { stopTweens("tire1", "tire2"); }

    // Fires one of "prtt1" to "prtt3" in front of the camera, wherever that has gone.
    void celebrate(Name burst = "prtt1") const;

    // The "next" button glides in, pulsing, and takes presses from now on.
    void revealNext(Vec2 place = kNextPlace) const;

    // The usual end of a scene: "greet1", "prtt1" and the "next" button.
    void celebrateAndRevealNext(Vec2 place = kNextPlace) const;

    // Disables the button that was pressed and leaves for another scene.
    void hopTo(std::string scene, Name button = "next") const;
};

}  // namespace timberkin
