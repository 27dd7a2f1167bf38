#pragma once

#include <array>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/content/Library.h"
#include "platform/engine/Drawing.h"
#include "platform/sdl/Atlas.h"
#include "platform/sdl/Handles.h"
#include "platform/sdl/Unpacker.h"

namespace sdl {

// The largest rectangle of the stage's shape in the middle of a window.
SDL_Rect stageWithin(int width, int height);

// Draws the world into a window. A picture is loaded when it is first drawn, and let go with its scene.
class Renderer {
public:
    Renderer(SDL_Window& window, content::FileReader files, bool vsync);

    // A picture that comes with its pixels, such as a fetched one, is drawn once the unpacker has them ready,
    // so that no frame waits on it; a shot of the stage waits for every picture.
    enum class Fetched { whenReady, waitedFor };
    void draw(const engine::World& world, Fetched fetched = Fetched::whenReady);
    void present() { SDL_RenderPresent(renderer_.get()); }

    // Saves what has been drawn and not yet presented.
    void savePng(const std::string& path) const;

    // For when the graphics device has lost them.
    void forgetTextures();

private:
    static constexpr std::size_t kUnpackers = 3;  // threads; with the main thread, a phone's four cores
    // A picture in a texture of its own, or in one of the atlas's.
    struct Loaded {
        Handle<SDL_Texture> own;
        Atlas::Place place;
    };
    // A picture at its full size, a half and a quarter: shrunk much further when drawn, it would sparkle.
    using Sizes = std::array<Loaded, 3>;

    void drawFrame(const engine::World& world, Fetched fetched);
    void forgetScene();
    void letGo(const engine::Picture& picture);
    SDL_Rect stageInPixels() const;
    void drawAround(const engine::Quad& quad, const Atlas::Place& image, std::span<const engine::Area> above,
                    const SDL_Rect& stage);
    void drawQuad(const engine::Quad& quad, const Atlas::Place& image, const SDL_Rect& stage);
    // Null for a picture with pixels of its own, such as a fetched one, that can't be drawn, too big for the
    // graphics device, say: it is left out from then on, as if it had never come. A picture of the content
    // that can't be drawn is a fault of the content, and textureOf() says so.
    const Atlas::Place* place(const engine::Picture& picture, std::size_t halvings);
    const Atlas::Place& textureOf(const engine::Picture& picture, std::size_t halvings);
    Handle<SDL_Surface> unpacked(const engine::Picture& picture) const;
    bool isReady(const engine::Picture& picture);
    void unpackAhead(const engine::World& world);
    void foresee(const engine::Picture& picture);

    content::FileReader files_;
    Handle<SDL_Renderer> renderer_;
    bool premultiplied_ = false;
    SDL_BlendMode blending_ = SDL_BLENDMODE_BLEND;
    std::optional<Atlas> atlas_;
    std::unordered_map<std::string, Sizes> textures_;
    std::unordered_set<std::string> unshowable_;  // pictures of their own pixels that can't be drawn
    int scene_ = 0;
    std::unordered_set<const engine::Picture*> foreseen_;  // this scene's, drawn or given to the unpacker
    std::size_t letGoSeen_ = 0;                            // of the scene's pictures let go
    const engine::Drawable* drawing_ = nullptr;            // whose quad is being drawn, for a fault
    Unpacker unpacker_{[this](const engine::Picture& picture) { return unpacked(picture); }, kUnpackers};
};

}  // namespace sdl
