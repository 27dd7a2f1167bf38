#pragma once

#include <vector>

#include "platform/engine/Geometry.h"

namespace engine {

// The mouse, while its main button is down, is one more finger.
constexpr int kMouse = -1;

enum class TouchPhase { began, held, ended, cancelled };

struct Touch {
    int finger = 0;
    Vec2 screen{};
    TouchPhase phase = TouchPhase::began;
    bool taken = false;  // something has taken this press, so nothing else may

    bool down() const { return phase == TouchPhase::began || phase == TouchPhase::held; }
};

// Turns the host's input events into what is true for one frame. A touch begins in one frame and ends in a
// later one even if the host reports both at once, so that the quickest tap is seen.
class Input {
public:
    // --- From the host ---

    void press(int finger, Vec2 screen) { queue_.push_back({finger, screen, TouchPhase::began}); }
    void move(int finger, Vec2 screen) { queue_.push_back({finger, screen, TouchPhase::held}); }
    void release(int finger) { queue_.push_back({finger, {}, TouchPhase::ended}); }
    void cancelAll();
    void releaseBackKey() { backKeyQueued_ = true; }

    void beginFrame();

    // --- For the game ---

    // Oldest first. A touch that has ended is still here for that one frame.
    std::vector<Touch>& touches() { return touches_; }

    // Null unless that finger is down.
    const Touch* held(int finger) const;

    bool backKeyReleased() const { return backKeyReleased_; }

private:
    // False if the event has to wait for the next frame.
    bool apply(const Touch& event);

    std::vector<Touch> queue_;
    std::vector<Touch> touches_;
    bool backKeyQueued_ = false;
    bool backKeyReleased_ = false;
};

}  // namespace engine
