#include "platform/sdl/Atlas.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/sdl/Images.h"

namespace sdl {

std::optional<Atlas::Place> Atlas::add(const SDL_Surface& picture) {
    const int width = picture.w + 2 * kGutter;
    const int height = picture.h + 2 * kGutter;
    if (width > kSheetWidth || height > kSheetHeight) return std::nullopt;

    std::optional<SDL_Point> corner;
    Sheet* sheet = nullptr;
    for (Sheet& candidate : sheets_) {
        if ((corner = room(candidate, width, height))) {
            sheet = &candidate;
            break;
        }
    }
    if (!corner) {
        SDL_Texture* texture = SDL_CreateTexture(&renderer_, kPictureFormat, SDL_TEXTUREACCESS_STATIC,
                                                 kSheetWidth, kSheetHeight);
        if (!texture) return std::nullopt;
        SDL_SetTextureBlendMode(texture, blending_);
        sheet = &sheets_.emplace_back(Sheet{Handle<SDL_Texture>(texture), {}});
        corner = room(*sheet, width, height);
    }

    // The gutter repeats the picture's edges, so that smoothing there reads what it would read from a
    // texture of the picture's own, and a tiled picture joins without a seam. The framed rows go up a band at
    // a time, so that a big picture is not held a second time over while it is copied.
    constexpr int kBandPixels = 16 * 1024;
    const int bandRows = std::max(1, kBandPixels / width);
    std::vector<Uint32> band(static_cast<std::size_t>(width) *
                             static_cast<std::size_t>(std::min(bandRows, height)));
    for (int top = 0; top < height; top += bandRows) {
        const int rows = std::min(bandRows, height - top);
        for (int row = 0; row < rows; ++row) {
            const int from = std::clamp(top + row - kGutter, 0, picture.h - 1);
            const auto* source = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture.pixels) +
                                                                 std::ptrdiff_t{from} * picture.pitch);
            Uint32* target = band.data() + std::ptrdiff_t{row} * width;
            std::memcpy(target + kGutter, source, std::size_t(picture.w) * 4);
            std::fill(target, target + kGutter, source[0]);
            std::fill(target + kGutter + picture.w, target + width, source[picture.w - 1]);
        }
        const SDL_Rect box{corner->x, corner->y + top, width, rows};
        if (SDL_UpdateTexture(sheet->texture.get(), &box, band.data(), width * 4) != 0) return std::nullopt;
    }

    const auto share = [](int pixels, int of) { return static_cast<float>(pixels) / static_cast<float>(of); };
    return Place{sheet->texture.get(),
                 {share(corner->x + kGutter, kSheetWidth), share(corner->y + kGutter, kSheetHeight),
                  share(picture.w, kSheetWidth), share(picture.h, kSheetHeight)}};
}

std::optional<SDL_Point> Atlas::room(Sheet& sheet, int width, int height) {
    // Of the shelves that take the box, the lowest wastes the least room above it.
    Shelf* best = nullptr;
    for (Shelf& shelf : sheet.shelves) {
        const bool fits = height <= shelf.height && shelf.used + width <= kSheetWidth;
        if (fits && (!best || shelf.height < best->height)) best = &shelf;
    }
    if (!best) {
        const int top = sheet.shelves.empty() ? 0 : sheet.shelves.back().top + sheet.shelves.back().height;
        if (top + height > kSheetHeight) return std::nullopt;
        best = &sheet.shelves.emplace_back(Shelf{top, height, 0});
    }
    const SDL_Point corner{best->used, best->top};
    best->used += width;
    return corner;
}

}  // namespace sdl
