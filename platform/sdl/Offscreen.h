#pragma once

#include <optional>

#include "platform/sdl/Renderer.h"

namespace sdl {

// Takes pictures of the stage with the game's own renderer, and needs no display.
class Offscreen {
public:
    explicit Offscreen(content::FileReader files);

    void savePng(const engine::World& world, const std::string& path);

private:
    std::optional<Subsystem> video_;
    Handle<SDL_Window> window_;
    std::optional<Renderer> renderer_;
};

}  // namespace sdl
