/*
 * Draws a world into a hidden window with the ordinary renderer and writes the result to a PNG.
 */
#include "platform/sdl/Offscreen.h"

namespace sdl {

Offscreen::Offscreen(content::FileReader files) {
    // Must come before video starts, and overrides a driver named in the environment.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen,dummy", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    video_.emplace(SDL_INIT_VIDEO);
    window_ = own(SDL_CreateWindow("", 0, 0, 1280, 800, SDL_WINDOW_HIDDEN), "can't draw off screen");
    renderer_.emplace(*window_, std::move(files), false);
}

void Offscreen::savePng(const engine::World& world, const std::string& path) {
    renderer_->draw(world, Renderer::Fetched::waitedFor);
    renderer_->savePng(path);
}

}  // namespace sdl
