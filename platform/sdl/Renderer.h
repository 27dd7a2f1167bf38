#pragma once

#include <array>
#include <string>
#include <unordered_map>

#include "platform/content/Library.h"
#include "platform/engine/Drawing.h"
#include "platform/sdl/Handles.h"

namespace sdl {

// The largest rectangle of the stage's shape in the middle of a window.
SDL_Rect stageWithin(int width, int height);

// Draws the world into a window. A texture is loaded when it is first drawn, and let go with its scene.
class Renderer {
public:
    Renderer(SDL_Window& window, content::FileReader files, bool vsync);

    void draw(const engine::World& world);
    void present() { SDL_RenderPresent(renderer_.get()); }

    // Saves what has been drawn and not yet presented.
    void savePng(const std::string& path) const;

    // For when the graphics device has lost them.
    void forgetTextures() { textures_.clear(); }

private:
    // A picture at its full size, a half and a quarter: shrunk much further when drawn, it would sparkle.
    using Sizes = std::array<Handle<SDL_Texture>, 3>;

    SDL_Rect stageInPixels() const;
    void drawQuad(const engine::Quad& quad, const SDL_Rect& stage);
    SDL_Texture& texture(const engine::Picture& picture, std::size_t halvings);
    Handle<SDL_Surface> load(const engine::Picture& picture) const;

    content::FileReader files_;
    Handle<SDL_Renderer> renderer_;
    bool premultiplied_ = false;
    SDL_BlendMode blending_ = SDL_BLENDMODE_BLEND;
    std::unordered_map<std::string, Sizes> textures_;
    int scene_ = 0;
};

}  // namespace sdl
