/*
 * Shows pictures in screen space and turns touches on them into clicks. A UiButton has no shape of
 * its own: the UiImage on its object tells it where it lies, both when topmostAt looks for the
 * button under a touch and when onUpdate checks that the finger was lifted there. In between,
 * finger_ holds the press.
 */
#include "platform/engine/Ui.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Settings.h"
#include "platform/engine/World.h"

namespace engine {

void UiImage::configure(Settings& settings) {
    settings.read("picture", picture_);
    settings.read("order", order);
    settings.readWithin("fill", fillAmount, 0.0f, 1.0f);
    settings.read("size", size);
}

// An older fill has to stop first, or both would write fillAmount every frame.
void UiImage::tweenFill(float target, float seconds, std::function<void()> onComplete) {
    stopAllRoutines();
    startRoutine(fill(target, seconds, std::move(onComplete)));
}

Routine UiImage::fill(float target, float seconds, std::function<void()> onComplete) {
    const float from = fillAmount;
    // At least one frame, so that zero seconds doesn't divide by zero below. From 0 to 1 over 4
    // frames the fill shows 0.25, 0.5, 0.75 and 1.
    const std::int64_t frames = std::max<std::int64_t>(1, framesIn(seconds));
    for (std::int64_t frame = 1; frame <= frames; ++frame) {
        co_await nextFrame();
        fillAmount = std::lerp(from, target, static_cast<float>(frame) / static_cast<float>(frames));
    }
    onComplete();
}

Area UiImage::box() const {
    if (size) return Area::around({0, 0}, *size);
    return picture_ ? picture_->bounds : Area{};
}

Drawn UiImage::drawn() const {
    return {.stages = stagesCovered(box(), object().worldMatrix())};
}

// The whole box counts, however little of it is filled, so a half-empty image still takes touches
// across its full width.
Area UiImage::screenBounds() const {
    return areaAround(cornersOf(box(), object().worldMatrix()));
}

void UiImage::draw(DrawList& list, const glm::mat4& /*view*/) const {
    const float share = std::min(fillAmount, 1.0f);
    if (!picture_ || share <= 0) return;
    Area filled = box();
    // The box and the picture are cut by the same share, which crops the picture instead of
    // squeezing it: a box from -2 to 2 at share 0.25 ends at -1.
    filled.highX = std::lerp(filled.lowX, filled.highX, share);
    list.add(*picture_, object().worldMatrix(), filled, {}, {0, share, 0, 1});
}

void UiButton::configure(Settings& settings) {
    settings.read("interactable", interactable);
    if (!object().find<UiImage>()) settings.fail("a UiButton needs a UiImage on its object");

    Ref<Object> target;
    settings.read("target", target);
    if (!target) return;
    std::string message;
    std::optional<std::string> text;
    settings.requireStep("message", message, target.get());
    settings.read("argument", text);
    onClick = [target, message, argument = text ? Argument(*text) : Argument()] {
        if (target) target->send(message, argument);
    };
}

const UiImage* UiButton::imageAt(Vec2 screen) const {
    const auto* image = object().find<UiImage>();
    return image && image->running() && image->screenBounds().contains(screen) ? image : nullptr;
}

UiButton* UiButton::topmostAt(const World& world, Vec2 screen) {
    UiButton* topmost = nullptr;
    int order = 0;
    for (UiButton* button : world.running<UiButton>()) {
        const UiImage* image = button->imageAt(screen);
        // On equal order the later button wins, and running lists the oldest first: orders 1, 3,
        // 3, 2 give the third.
        if (!image || (topmost && image->order < order)) continue;
        topmost = button;
        order = image->order;
    }
    return topmost;
}

void UiButton::press(int finger) {
    finger_ = finger;
}

void UiButton::onUpdate() {
    if (!finger_) return;
    for (const Touch& touch : world().input().touches()) {
        if (touch.finger != finger_ || touch.down()) continue;
        // Let go before clicking, so that a press made from within onClick isn't wiped afterwards.
        finger_.reset();
        if (touch.phase == TouchPhase::ended && imageAt(touch.screen) && interactable && onClick) onClick();
    }
}

}  // namespace engine
