#pragma once

#include <string>

#include "shell/Prelude.h"

namespace timberkin {

// Makes a sprite a button. It swells under the finger, and sends `TouchDown` when a press begins and
// `TouchUp` when the finger is lifted over it. Scripts enable and disable it; a press that has begun runs to
// its end. The public fields down to `pressedWaitTime` are its settings in a scene file.
class TouchButton : public Pressable {
public:
    using ButtonHandlerDelegate = Signal<TouchButton&>;

    Ref<Camera> viewCamera;  // by default the nearest one above it, or else the main camera
    Ref<Object> targetObject;
    std::string TouchDown;
    std::string TouchUp;
    int ObjectNumber = 0;  // sent with the messages, unless it is 0

    std::string buttonDownSprite;  // names in the sprite's collection; empty leaves the sprite as it is
    std::string buttonUpSprite;
    std::string buttonPressedSprite;
    const Clip* buttonDownSound = nullptr;
    const Clip* buttonUpSound = nullptr;       // the finger slides off
    const Clip* buttonPressedSound = nullptr;  // the finger is lifted over the button

    float targetScale = 1.1f;
    float scaleTime = 0.05f;       // real time
    float pressedWaitTime = 0.3f;  // real time for which the pressed sprite stays

    ButtonHandlerDelegate ButtonPressedEvent;
    ButtonHandlerDelegate ButtonAutoFireEvent;  // every frame with the finger on the button
    ButtonHandlerDelegate ButtonDownEvent;
    ButtonHandlerDelegate ButtonUpEvent;

    void configure(Settings& settings) override;

private:
    void onEnable() override { buttonDown = false; }
    void onStart() override;
    void onUpdate() override;

    Camera* chooseCamera() const;
    void UpdateSpriteIds();
    std::optional<float> distanceAt(Vec2 screen) const;
    bool takesPressAt(Vec2 screen) const;

    Routine coHandleButtonPress(int fingerId);
    Routine coScale(Vec3 defaultScale, float startScale, float endScale);
    Routine LocalWaitForSeconds(float seconds);
    void PlaySound(const Clip* source);
    void showSprite(int id);
    void sendMessage(const std::string& message);

    Ref<Sprite> sprite;
    int buttonDownSpriteId = -1;
    int buttonUpSpriteId = -1;
    int buttonPressedSpriteId = -1;
    bool buttonDown = false;  // a press is being handled, so no new one starts
};

}  // namespace timberkin
