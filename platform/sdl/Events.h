#pragma once

#include <map>
#include <utility>

#include <SDL.h>

#include "platform/engine/Input.h"

namespace sdl {

// Turns SDL's events into the engine's input, and keeps track of whether the game is in front.
class Events {
public:
    explicit Events(engine::Input& input) : input_(input) {}

    // `window` is its size in the units of the mouse.
    void handle(const SDL_Event& event, SDL_Point window);

    bool inBackground() const { return hidden_ || unfocused_; }
    bool closed() const { return closed_; }

private:
    void handleMouse(const SDL_Event& event, SDL_Point window);
    void handleFinger(const SDL_TouchFingerEvent& event, SDL_Point window);
    void handleWindow(const SDL_WindowEvent& event);

    engine::Input& input_;
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers_;
    int fingersSeen_ = 0;
    bool hidden_ = false;
    bool unfocused_ = false;
    bool closed_ = false;
};

}  // namespace sdl
