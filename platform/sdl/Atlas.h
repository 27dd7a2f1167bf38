#pragma once

#include <optional>
#include <vector>

#include "platform/sdl/Handles.h"

namespace sdl {

// Packs small pictures side by side into a few big textures. Every change of texture ends a batch of
// drawing, and the software rasteriser pays for each batch nearly as much as for a screenful of pixels;
// sprites that share a sheet are drawn together in one.
class Atlas {
public:
    static constexpr int kSheetWidth = 1024;  // pixels
    static constexpr int kSheetHeight = 512;
    static constexpr int kGutter = 2;  // pixels around each picture, for smoothing

    // Where a picture lies: in which texture, and the part of it in shares of its size, y down.
    struct Place {
        SDL_Texture* texture = nullptr;
        SDL_FRect part{};
    };

    Atlas(SDL_Renderer& renderer, SDL_BlendMode blending) : renderer_(renderer), blending_(blending) {}

    // Copies a picture in kPictureFormat into a sheet. Nothing if it is too big for one with its gutter, or
    // if there is no texture to be had; the caller then makes its own.
    std::optional<Place> add(const SDL_Surface& picture);

    // Lets go of every sheet.
    void clear() { sheets_.clear(); }

    std::size_t sheets() const { return sheets_.size(); }

private:
    // A row of pictures as tall as its first.
    struct Shelf {
        int top = 0;
        int height = 0;
        int used = 0;
    };
    struct Sheet {
        Handle<SDL_Texture> texture;
        std::vector<Shelf> shelves;
    };

    // The top-left corner of free room for a box, or nothing if the sheet has none.
    static std::optional<SDL_Point> room(Sheet& sheet, int width, int height);

    SDL_Renderer& renderer_;
    SDL_BlendMode blending_;
    std::vector<Sheet> sheets_;
};

}  // namespace sdl
