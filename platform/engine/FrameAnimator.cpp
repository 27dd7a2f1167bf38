/*
 * Shows an animation by handing pictures to the Sprite on the same object. The frame follows from
 * the time since play(), not from a count of updates, so a slow update skips frames and the
 * animation keeps its pace.
 */
#include "platform/engine/FrameAnimator.h"

#include <algorithm>

#include "platform/engine/Drawing.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/World.h"

namespace engine {

void FrameAnimator::configure(Settings& settings) {
    settings.require("frames", frames_);
    settings.read("fps", fps_);
    settings.read("loop", loop_);
    settings.read("playOnStart", playOnStart_);
    // onUpdate takes the frame number modulo the count of frames, so an empty row must not get
    // past here.
    if (frames_.empty() || fps_ <= 0) settings.fail("an animation needs frames, and fps above 0");
    if (!object().find<Sprite>()) settings.fail("an animation needs a Sprite on its object");
}

Drawn FrameAnimator::drawn() const {
    double most = 0;
    for (const Picture* frame : frames_) {
        most = std::max(most, stagesCovered(frame->bounds, object().worldMatrix()));
    }
    return {.stages = most};
}

void FrameAnimator::play() {
    if (playing_ || frames_.empty()) return;
    playing_ = true;
    startTime_ = world().clock().time();
    show(frames_.front());
}

void FrameAnimator::stop() {
    playing_ = false;
    if (loop_) show(nullptr);
}

void FrameAnimator::onStart() {
    if (playOnStart_) play();
}

void FrameAnimator::onUpdate() {
    if (!playing_) return;
    // The small addend keeps a product that rounding left just under a whole number, such as
    // 2.9999999, from being cut down to the frame before.
    const auto frame = static_cast<std::size_t>((world().clock().time() - startTime_) * fps_ + 1e-6);
    // With 4 frames, number 5 shows frame 1 in a loop; without one, number 4 ends the playing and
    // the last frame stays.
    playing_ = loop_ || frame < frames_.size();
    show(playing_ ? frames_[frame % frames_.size()] : frames_.back());
}

void FrameAnimator::show(const Picture* frame) {
    if (auto* sprite = object().find<Sprite>()) sprite->showFrame(frame);
}

}  // namespace engine
