/*
 * Sorts each SDL event by type, passing presses, moves and releases to the engine's input at
 * points on the stage and folding window and app events into flags. The flags are looked at after
 * the event is dealt with, so one that puts the game in the background also drops the presses
 * under way.
 */
#include "platform/sdl/Events.h"

#include "platform/sdl/Renderer.h"

namespace sdl {
namespace {

using engine::Vec2;

// Takes the point as a share of the stage, moves the origin to the middle and turns y upwards: the
// stage's top left corner has share (0, 0) and gives (-0.5, 0.5) times kStageSize. Points beside
// the stage fall outside that range.
Vec2 onStage(Vec2 inWindow, SDL_Point window) {
    const SDL_Rect stage = stageWithin(window.x, window.y);
    const Vec2 share = (inWindow - Vec2(stage.x, stage.y)) / Vec2(stage.w, stage.h);
    return (share - 0.5f) * Vec2(1, -1) * engine::kStageSize;
}

}  // namespace

void Events::handle(const SDL_Event& event, SDL_Point window) {
    // Whoever presses the game is looking at it, whatever the window system says.
    if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_FINGERDOWN) unfocused_ = false;

    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: handleMouse(event, window); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: handleFinger(event.tfinger, window); break;
        case SDL_KEYUP:
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)
                input_.releaseBackKey();
            break;
        case SDL_WINDOWEVENT: handleWindow(event.window); break;
        case SDL_APP_WILLENTERBACKGROUND: hidden_ = true; break;
        case SDL_APP_DIDENTERFOREGROUND: hidden_ = false; break;
        case SDL_QUIT: closed_ = true; break;
        default: break;
    }

    // This runs after each event in the background, so a press that comes while hidden_ is set is
    // cancelled at once.
    if (inBackground()) {
        input_.cancelAll();
        fingers_.clear();
    }
}

// SDL may echo a touch as the mouse, and the mouse as a touch. Only the real one of each counts.
void Events::handleMouse(const SDL_Event& event, SDL_Point window) {
    if (event.type == SDL_MOUSEMOTION) {
        if (event.motion.which == SDL_TOUCH_MOUSEID) return;
        return input_.move(engine::kMouse, onStage({event.motion.x, event.motion.y}, window));
    }
    // Motion has returned by now: the event is a union, and `button` holds only for button events.
    if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
    if (event.type == SDL_MOUSEBUTTONUP) return input_.release(engine::kMouse);
    input_.press(engine::kMouse, onStage({event.button.x, event.button.y}, window));
}

void Events::handleFinger(const SDL_TouchFingerEvent& event, SDL_Point window) {
    if (event.touchId == SDL_MOUSE_TOUCHID) return;
    const std::pair id{event.touchId, event.fingerId};
    // SDL gives a finger's place as a share of the window: 0.25 across 800 units is 200.
    const Vec2 point = onStage(Vec2(event.x, event.y) * Vec2(window.x, window.y), window);
    if (event.type == SDL_FINGERDOWN)
        return input_.press(fingers_.try_emplace(id, ++fingersSeen_).first->second, point);

    const auto finger = fingers_.find(id);
    // A finger forgotten in the background may still move or lift; it counts again once pressed
    // anew.
    if (finger == fingers_.end()) return;
    if (event.type == SDL_FINGERMOTION) return input_.move(finger->second, point);
    input_.release(finger->second);
    fingers_.erase(finger);
}

void Events::handleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: hidden_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: hidden_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: unfocused_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: unfocused_ = false; break;
        default: break;
    }
}

}  // namespace sdl
