/*
 * Turns touches into button presses. Each frame an idle button looks for a new touch that lands on
 * it, marks it taken and starts a routine that follows that finger until it is lifted. The routine
 * does the scaling, sounds, sprites, messages and events in order, and waits between them without
 * holding up the frame. Settings come first, then onStart finds the camera and turns sprite names
 * into ids, on which the routine relies.
 */
#include "shell/TouchButton.h"

#include <cmath>

namespace timberkin {

void TouchButton::configure(Settings& settings) {
    settings.read("viewCamera", viewCamera);
    settings.require("targetObject", targetObject);  // else its presses would do nothing
    // Both steps are read against targetObject, so it has to be read before them.
    settings.readStep("TouchDown", TouchDown, targetObject.get());
    settings.readStep("TouchUp", TouchUp, targetObject.get());
    settings.read("ObjectNumber", ObjectNumber);
    settings.read("buttonDownSprite", buttonDownSprite);
    settings.read("buttonUpSprite", buttonUpSprite);
    settings.read("buttonPressedSprite", buttonPressedSprite);
    settings.read("buttonDownSound", buttonDownSound);
    settings.read("buttonUpSound", buttonUpSound);
    settings.read("buttonPressedSound", buttonPressedSound);
    settings.read("targetScale", targetScale);
    settings.read("scaleTime", scaleTime);
    settings.read("pressedWaitTime", pressedWaitTime);
}

void TouchButton::onStart() {
    if (!viewCamera) viewCamera = chooseCamera();
    sprite = object().find<Sprite>();
    if (sprite) UpdateSpriteIds();
    // distanceAt casts its ray at this collider; without one no press would ever land.
    object().ensure<BoxCollider>();
    if (buttonDownSound || buttonUpSound || buttonPressedSound) object().ensure<AudioSource>();
}

Camera* TouchButton::chooseCamera() const {
    for (const Object* above = &object(); above; above = above->parent()) {
        if (auto* camera = above->find<Camera>()) return camera;
    }
    return world().mainCamera();
}

void TouchButton::UpdateSpriteIds() {
    const auto idOf = [this](const std::string& name) {
        // An id of -1 stands for a name left empty, and showSprite then leaves the sprite alone.
        return name.empty() ? -1 : sprite->spriteIdByName(name);
    };
    buttonDownSpriteId = idOf(buttonDownSprite);
    buttonUpSpriteId = idOf(buttonUpSprite);
    buttonPressedSpriteId = idOf(buttonPressedSprite);
}

void TouchButton::onUpdate() {
    if (buttonDown) return;
    for (Touch& touch : world().input().touches()) {
        // The test of the place comes last, as it casts rays, and so runs only for new touches
        // that no other button has taken.
        if (touch.phase != TouchPhase::began || touch.taken || !takesPressAt(touch.screen)) continue;
        touch.taken = true;
        startRoutine(coHandleButtonPress(touch.finger));
        return;
    }
}

std::optional<float> TouchButton::distanceAt(Vec2 screen) const {
    const auto* collider = object().find<BoxCollider>();
    return collider && viewCamera ? collider->raycast(viewCamera->screenToWorld(screen)) : std::nullopt;
}

// Nothing may lie in front of the button, and among the things beside it the press must be meant for it.
bool TouchButton::takesPressAt(Vec2 screen) const {
    const auto distance = distanceAt(screen);
    if (!distance) return false;
    // A distance was found, so viewCamera is not null here.
    const Vec2 point = viewCamera->screenToWorld(screen);
    // The ray stops just short of the button's own hit, or the button would count as a thing in
    // front of itself.
    return !raycastAll(world(), point, *distance - kDepthTolerance) && world().pointer().pick(point) == this;
}

Routine TouchButton::coHandleButtonPress(int fingerId) {
    buttonDown = true;
    bool buttonPressed = true;
    // Every scaling starts from this one value, so repeated slides off and on do not add up: a
    // scale of 2 goes to 2.2 and back to 2.
    const Vec3 defaultScale = object().local().scale;

    co_await coScale(defaultScale, 1, targetScale);
    PlaySound(buttonDownSound);
    showSprite(buttonDownSpriteId);
    sendMessage(TouchDown);
    ButtonDownEvent.raise(*this);

    while (const Touch* touch = world().input().held(fingerId)) {
        const bool over = distanceAt(touch->screen).has_value();
        if (buttonPressed && !over) {
            co_await coScale(defaultScale, targetScale, 1);
            if (targetScale != 1) buttonDown = false;
            PlaySound(buttonUpSound);
            showSprite(buttonUpSpriteId);
            ButtonUpEvent.raise(*this);
        } else if (!buttonPressed && over) {
            co_await coScale(defaultScale, 1, targetScale);
            PlaySound(buttonDownSound);
            showSprite(buttonDownSpriteId);
            ButtonDownEvent.raise(*this);
        }
        // Remembers where the finger was, so that sounds, sprites and events come only on a
        // change. Sliding back on raises ButtonDownEvent again but does not send TouchDown a
        // second time.
        buttonPressed = over;
        if (buttonPressed) ButtonAutoFireEvent.raise(*this);
        co_await nextFrame();
    }

    // A finger lifted elsewhere has already had its shrinking and its ButtonUpEvent when it slid
    // off.
    if (buttonPressed) {
        co_await coScale(defaultScale, targetScale, 1);
        PlaySound(buttonPressedSound);
        showSprite(buttonPressedSpriteId);
        sendMessage(TouchUp);
        ButtonUpEvent.raise(*this);
        ButtonPressedEvent.raise(*this);
        // What TouchUp or a listener did may have made the object inactive; then the wait is left
        // out.
        if (object().active()) co_await LocalWaitForSeconds(pressedWaitTime);
        showSprite(buttonUpSpriteId);
    }
    buttonDown = false;
}

Routine TouchButton::coScale(Vec3 defaultScale, float startScale, float endScale) {
    if (targetScale == 1) co_return;
    const Stopwatch watch(world().clock());
    while (!watch.reached(scaleTime)) {
        // With 1 to 1.1 and half of scaleTime gone, the factor is 1.05.
        object().local().scale = defaultScale * std::lerp(startScale, endScale, watch.seconds() / scaleTime);
        co_await nextFrame();
    }
    // The last frame of the loop falls short of the end, so the exact scale is set here.
    object().local().scale = defaultScale * endScale;
}

Routine TouchButton::LocalWaitForSeconds(float seconds) {
    const Stopwatch watch(world().clock());
    while (!watch.reached(seconds)) co_await nextFrame();
}

void TouchButton::PlaySound(const Clip* source) {
    auto* audio = object().find<AudioSource>();
    if (audio && source) audio->playOneShot(*source);
}

void TouchButton::showSprite(int id) {
    if (sprite && id != -1) sprite->setSpriteId(id);
}

void TouchButton::sendMessage(const std::string& message) {
    if (targetObject && !message.empty())
        targetObject->send(message, ObjectNumber != 0 ? ObjectNumber : Argument());
}

}  // namespace timberkin
