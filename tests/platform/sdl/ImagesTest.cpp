#include <cstring>

#include "platform/sdl/Images.h"
#include "tests/TestGame.h"

namespace timberkin {
namespace {

using Bytes = std::vector<Uint8>;

Bytes bytesOf(const SDL_Surface& surface) {
    Bytes bytes;
    for (int y = 0; y < surface.h; ++y) {
        const auto* row = static_cast<const Uint8*>(surface.pixels) + std::ptrdiff_t{y} * surface.pitch;
        bytes.insert(bytes.end(), row, row + std::ptrdiff_t{surface.w} * 4);
    }
    return bytes;
}

// Baked pictures of both kinds: a backdrop, whose palette is opaque, and sprites, whose palettes carry
// transparency.
TEST(Images, ShippedPicturesUnpackAsSdlWouldUnpackThem) {
    const content::FileReader shipped = shippedContent();
    for (const char* path : {"art/assembly/room.png", "art/assembly/hammer.png", "art/cards/plans.png"}) {
        SCOPED_TRACE(path);
        const std::string file = shipped(path, content::kWholeFile).value();
        const sdl::Handle<SDL_Surface> decoded = sdl::decodeImage(file);
        ASSERT_TRUE(decoded);
        const sdl::Handle<SDL_Surface> expected(
            SDL_ConvertSurfaceFormat(decoded.get(), sdl::kPictureFormat, 0));
        const sdl::Handle<SDL_Surface> unpacked = sdl::inPictureFormat(sdl::decodeImage(file));
        ASSERT_TRUE(unpacked);
        EXPECT_EQ(unpacked->format->format, sdl::kPictureFormat);
        EXPECT_EQ(bytesOf(*unpacked), bytesOf(*expected));
    }
}

// A palette is premultiplied in place of the pixels; the pixels must come out as if they had been.
TEST(Images, APremultipliedPaletteGivesPremultipliedPixels) {
    const std::string file = shippedContent()("art/assembly/hammer.png", content::kWholeFile).value();
    const sdl::Handle<SDL_Surface> expected = sdl::inPictureFormat(sdl::decodeImage(file));
    ASSERT_TRUE(expected);
    sdl::premultiply(*expected);
    const sdl::Handle<SDL_Surface> unpacked = sdl::inPictureFormat(sdl::decodeImage(file), true);
    ASSERT_TRUE(unpacked);
    EXPECT_EQ(bytesOf(*unpacked), bytesOf(*expected));
}

TEST(Images, PremultiplyingDarkensEachColourByItsCover) {
    const sdl::Handle<SDL_Surface> surface(SDL_CreateRGBSurfaceWithFormat(0, 3, 1, 32, sdl::kPictureFormat));
    const Bytes pixels{200, 100, 50,  128,  // half covered
                       255, 255, 255, 0,    // empty, but white: the cause of pale fringes
                       10,  20,  30,  255};
    std::memcpy(surface->pixels, pixels.data(), pixels.size());
    sdl::premultiply(*surface);
    EXPECT_EQ(bytesOf(*surface), (Bytes{100, 50, 25, 128, 0, 0, 0, 0, 10, 20, 30, 255}));
}

}  // namespace
}  // namespace timberkin
