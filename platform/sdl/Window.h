#pragma once

#include <functional>

#include "platform/engine/World.h"
#include "platform/sdl/Console.h"
#include "platform/sdl/Events.h"
#include "platform/sdl/Mixer.h"
#include "platform/sdl/Renderer.h"

namespace sdl {

struct WindowOptions {
    std::string title;
    std::string icon;  // a PNG within the content
    bool fullscreen = false;
    bool verbose = false;
    bool vsync = true;
};

// The game's real host: a window, a sound device and the player's fingers. Throws if there is no display.
class Window : engine::Device {
public:
    Window(const WindowOptions& options, const content::FileReader& files);

    engine::Host host() { return {console_, mixer_, *this}; }
    Mixer& mixer() { return mixer_; }
    Renderer& renderer() { return renderer_; }

    // Plays until the game quits or the window is closed. `step` runs one frame, and is told how much real
    // time has passed; `afterPicture` is for work that can be done a little at a time.
    void run(engine::World& world, const std::function<void(double)>& step,
             const std::function<void()>& afterPicture);

private:
    void pump(Events& events);

    void openUrl(const std::string& url) override;
    bool networkReachable() const override;
    void setOrientation(engine::Orientation orientation) override;

    Console console_;
    Subsystem video_;
    Handle<SDL_Window> window_;
    Renderer renderer_;
    Mixer mixer_;
    engine::Orientation orientation_ = engine::Orientation::any;
    bool framed_;  // the window manager's frame is known, or there is none to wait for
};

}  // namespace sdl
