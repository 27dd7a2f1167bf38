#pragma once

#include <functional>
#include <optional>

#include "platform/engine/Drawing.h"

// The screen UI lies over all sprites and ignores the camera: an object's position is its place on screen.

namespace engine {

class UiImage : public Drawable {
public:
    float fillAmount = 1;      // how much of it is drawn, from the left
    std::optional<Vec2> size;  // stretches the picture over that box round the pivot

    const Picture* picture() const { return picture_; }
    void setPicture(const Picture* picture) { picture_ = picture; }
    const Picture* nextPicture() const override { return picture_; }
    Kept kept() const override { return {.sprites = 1}; }
    Drawn drawn() const override;

    // The fill tween: takes `fillAmount` to `target` at a steady pace.
    void tweenFill(float target, float seconds, std::function<void()> onComplete);

    Area screenBounds() const;

    void configure(Settings& settings) override;
    bool isScreenUi() const override { return true; }
    void draw(DrawList& list, const glm::mat4& view) const override;

private:
    Area box() const;
    Routine fill(float target, float seconds, std::function<void()> onComplete);

    const Picture* picture_ = nullptr;
};

// Takes every touch that begins on its object's image, and clicks when the finger is lifted there.
// If it isn't interactable it still takes them.
class UiButton : public Component {
public:
    bool interactable = true;
    std::function<void()> onClick;

    static UiButton* topmostAt(const World& world, Vec2 screen);
    void press(int finger);

    void configure(Settings& settings) override;

private:
    void onUpdate() override;
    void onDisable() override { finger_.reset(); }
    const UiImage* imageAt(Vec2 screen) const;

    std::optional<int> finger_;
};

}  // namespace engine
