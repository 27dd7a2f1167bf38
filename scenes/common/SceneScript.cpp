/*
 * Turns the shared moments of a scene into tweens, sounds and button states on objects found by
 * name, and keeps no state of its own between calls.
 */
#include "scenes/common/SceneScript.h"

namespace timberkin {

void SceneScript::spinWheels(float degreesPerSecond) const {
    for (const Name wheel : {"tire1", "tire2"}) {
        // -1080 is three whole turns, about 21.6 seconds from zero at a speed of 50.
        tween(wheel, rotateTo({.z = -1080}).atSpeed(degreesPerSecond).linear().loop());
    }
}

void SceneScript::celebrate(Name burst) const {
    Object& emitter = find(burst);
    if (const Camera* camera = world().mainCamera()) {
        // Read before the parent changes: the old local position then becomes the offset from the
        // camera.
        const Vec2 placeOnStage = emitter.localPosition();
        emitter.setParent(&camera->object());
        emitter.setLocalPosition(placeOnStage);
    }
    emitter.get<Particles>().play();
}

void SceneScript::revealNext(Vec2 place) const {
    show("next");
    tween("next", moveTo(place).over(1.5).linear());
    tween("next", scaleTo({.x = 1.09}).pingPong());
    enableButton("next");
}

void SceneScript::celebrateAndRevealNext(Vec2 place) const {
    play("greet1");
    celebrate();
    revealNext(place);
}

void SceneScript::hopTo(std::string scene, Name button) const {
    disableButton(button);
    leaveFor(std::move(scene));
}

}  // namespace timberkin
