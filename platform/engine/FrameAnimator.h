#pragma once

#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"

namespace engine {

// Flips the sprite of its object through a row of pictures.
class FrameAnimator : public Component {
public:
    // From the first frame, unless it is playing already.
    void play();

    // A looping animation gives way to the sprite's own picture; any other stays on its frame.
    void stop();
    bool isPlaying() const { return playing_; }

    // Each is shown in place of the sprite's own picture, which may be much smaller.
    const std::vector<const Picture*>& frames() const { return frames_; }

    void configure(Settings& settings) override;

    // Its biggest frame, over the sprite.
    Drawn drawn() const override;

private:
    void onStart() override;
    void onUpdate() override;
    void show(const Picture* frame);

    std::vector<const Picture*> frames_;
    float fps_ = 12;
    bool loop_ = true;
    bool playOnStart_ = false;
    bool playing_ = false;
    double startTime_ = 0;
};

}  // namespace engine
