#include "platform/sdl/Atlas.h"
#include "platform/sdl/Images.h"
#include "tests/TestGame.h"

namespace timberkin {
namespace {

using sdl::Atlas;
using sdl::Handle;

Handle<SDL_Surface> filled(int width, int height, Uint32 colour) {
    Handle<SDL_Surface> surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, sdl::kPictureFormat));
    SDL_FillRect(surface.get(), nullptr, colour);
    return surface;
}

// Draws into a surface that the test can read, with SDL's software renderer.
class AtlasTest : public testing::Test {
protected:
    static constexpr int kCanvas = 600;

    // Draws a place at its own size, with its top-left corner at `at`.
    void draw(const Atlas::Place& place, SDL_Point at) {
        int width = 0;
        int height = 0;
        SDL_QueryTexture(place.texture, nullptr, nullptr, &width, &height);
        const SDL_Rect from{static_cast<int>(std::lround(place.part.x * width)),
                            static_cast<int>(std::lround(place.part.y * height)),
                            static_cast<int>(std::lround(place.part.w * width)),
                            static_cast<int>(std::lround(place.part.h * height))};
        const SDL_Rect to{at.x, at.y, from.w, from.h};
        SDL_RenderCopy(renderer.get(), place.texture, &from, &to);
    }
    Uint32 pixelAt(int x, int y) const {
        return static_cast<const Uint32*>(canvas->pixels)[std::ptrdiff_t{y} * canvas->pitch / 4 + x];
    }

    Handle<SDL_Surface> canvas = filled(kCanvas, kCanvas, 0);
    Handle<SDL_Renderer> renderer{SDL_CreateSoftwareRenderer(canvas.get())};
    Atlas atlas{*renderer, SDL_BLENDMODE_NONE};
};

// Sheets fill up shelf by shelf; each picture keeps its own pixels, and what can't fit with its gutter is
// left to a texture of its own.
TEST_F(AtlasTest, PicturesShareSheetsAndEachKeepsItsPixels) {
    struct Made {
        Atlas::Place place;
        SDL_Point size;
        Uint32 colour;
    };
    std::vector<Made> made;
    for (int i = 0; i < 60; ++i) {
        const SDL_Point size{40 + i * 37 % 300, 30 + i * 53 % 200};
        const Uint32 colour = 0xff000000u | static_cast<Uint32>(i * 0x040a10 + 0x102030);
        const auto place = atlas.add(*filled(size.x, size.y, colour));
        ASSERT_TRUE(place) << i;
        made.push_back({*place, size, colour});
    }
    EXPECT_LT(atlas.sheets(), 10);

    for (const Made& each : made) {
        SDL_RenderClear(renderer.get());
        draw(each.place, {1, 1});
        SDL_RenderPresent(renderer.get());
        EXPECT_EQ(pixelAt(1, 1), each.colour);
        EXPECT_EQ(pixelAt(each.size.x, each.size.y), each.colour);
        EXPECT_EQ(pixelAt(each.size.x + 1, each.size.y + 1), 0u) << "no more than the picture is drawn";
    }

    EXPECT_FALSE(atlas.add(*filled(Atlas::kSheetWidth - 2 * Atlas::kGutter + 1, 10, 0xffffffff)));
    EXPECT_FALSE(atlas.add(*filled(10, Atlas::kSheetHeight - 2 * Atlas::kGutter + 1, 0xffffffff)));
    EXPECT_TRUE(atlas.add(*filled(Atlas::kSheetWidth - 2 * Atlas::kGutter, 10, 0xffffffff)));

    atlas.clear();
    EXPECT_EQ(atlas.sheets(), 0);
}

// Smoothing reads a texel beyond the edge; there it must find the edge again, as in a texture of its own.
TEST_F(AtlasTest, TheGutterRepeatsThePicturesEdges) {
    Handle<SDL_Surface> picture = filled(3, 2, 0xff0000ff);
    static_cast<Uint32*>(picture->pixels)[2] = 0xff00ff00;  // top-right corner
    const auto place = atlas.add(*picture);
    ASSERT_TRUE(place);

    int width = 0;
    int height = 0;
    SDL_QueryTexture(place->texture, nullptr, nullptr, &width, &height);
    const SDL_Rect framed{static_cast<int>(std::lround(place->part.x * width)) - Atlas::kGutter,
                          static_cast<int>(std::lround(place->part.y * height)) - Atlas::kGutter,
                          3 + 2 * Atlas::kGutter, 2 + 2 * Atlas::kGutter};
    const SDL_Rect to{0, 0, framed.w, framed.h};
    SDL_RenderCopy(renderer.get(), place->texture, &framed, &to);
    SDL_RenderPresent(renderer.get());

    for (int y = 0; y < framed.h; ++y) {
        for (int x = 0; x < framed.w; ++x) {
            const bool corner = x >= Atlas::kGutter + 2 && y < Atlas::kGutter + 1;
            EXPECT_EQ(pixelAt(x, y), corner ? 0xff00ff00 : 0xff0000ff) << x << ", " << y;
        }
    }
}

}  // namespace
}  // namespace timberkin
