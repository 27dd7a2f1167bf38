#include <cstring>

#include "platform/sdl/Images.h"
#include "tests/Pictures.h"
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

// A fetched picture is taken at the size that its decoder reads from its header, before it unpacks anything,
// and shrunk to the pixels of the place where it is drawn.
TEST(Images, AFetchedPictureIsSizedAsItsDecoderReadsItAndShrunkToItsPlace) {
    constexpr int kPlace = 192;
    struct Case {
        const char* what;
        std::string file;
        std::optional<std::pair<int, int>> kept;
    };
    const std::vector<Case> cases{
        {"a JPEG whose size hides behind a fill byte", lyingJpeg(4000), std::nullopt},
        {"a JPEG with a fill byte that says its size", jpegWithFillByte(64), std::pair(64, 64)},
        {"the largest PNG taken", png(2048, 2048), std::pair(kPlace, kPlace)},
        {"a PNG too wide", png(2049, 16), std::nullopt},
        {"a PNG narrower than its place", png(100, 1000), std::pair(100, kPlace)},
        {"not a picture", "GIF89a", std::nullopt},
    };
    for (const Case& taken : cases) {
        SCOPED_TRACE(taken.what);
        const std::optional<Bitmap> bitmap = sdl::decodeFetchedImage(taken.file, kPlace, kPlace);
        ASSERT_EQ(bitmap.has_value(), taken.kept.has_value());
        if (!bitmap) continue;
        EXPECT_EQ(std::pair(bitmap->width, bitmap->height), *taken.kept);
        ASSERT_EQ(bitmap->pixels.size(), std::size_t{4} * bitmap->width * bitmap->height);
        EXPECT_NEAR(bitmap->pixels[bitmap->pixels.size() / 2 + 1], 160, 2) << "green, as it was painted";
    }
}

}  // namespace
}  // namespace timberkin
