#include <chrono>
#include <cstring>

#include <SDL_image.h>
#include <sys/resource.h>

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

// The size that the content library reads from a PNG's header, as it counts the picture for its scene.
sdl::Unpacked unpackedAsCounted(const std::string& file, bool premultiplied = false) {
    const std::optional<content::PixelSize> size = content::sizeOfPng(file);
    if (!size) return {nullptr, "not a whole PNG"};
    return sdl::decodeContentPng(file, static_cast<int>(size->width), static_cast<int>(size->height),
                                 premultiplied);
}

// Baked pictures of both kinds: a backdrop, whose palette is opaque, and sprites, whose palettes carry
// transparency.
TEST(Images, ShippedPicturesUnpackAsSdlWouldUnpackThem) {
    const content::FileReader shipped = shippedContent();
    for (const char* path : {"art/assembly/room.png", "art/assembly/hammer.png", "art/cards/plans.png"}) {
        SCOPED_TRACE(path);
        const std::string file = shipped(path, content::kWholeFile).value();
        const sdl::Handle<SDL_Surface> decoded(
            IMG_Load_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1));
        ASSERT_TRUE(decoded);
        const sdl::Handle<SDL_Surface> expected(
            SDL_ConvertSurfaceFormat(decoded.get(), sdl::kPictureFormat, 0));
        const sdl::Unpacked unpacked = unpackedAsCounted(file);
        ASSERT_TRUE(unpacked.surface) << unpacked.fault;
        EXPECT_EQ(unpacked.surface->format->format, sdl::kPictureFormat);
        EXPECT_EQ(bytesOf(*unpacked.surface), bytesOf(*expected));
    }
}

// A palette is premultiplied in place of the pixels; the pixels must come out as if they had been.
TEST(Images, APremultipliedPaletteGivesPremultipliedPixels) {
    const std::string file = shippedContent()("art/assembly/hammer.png", content::kWholeFile).value();
    const sdl::Unpacked expected = unpackedAsCounted(file);
    ASSERT_TRUE(expected.surface);
    sdl::premultiply(*expected.surface);
    const sdl::Unpacked unpacked = unpackedAsCounted(file, true);
    ASSERT_TRUE(unpacked.surface);
    EXPECT_EQ(bytesOf(*unpacked.surface), bytesOf(*expected.surface));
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
// and shrunk to the pixels of the place where it is drawn. A JPEG may have no more scans than a real one has.
TEST(Images, AFetchedPictureIsSizedAsItsDecoderReadsItAndShrunkToItsPlace) {
    constexpr int kPlace = 192;
    constexpr int kMostScans = 100;
    struct Case {
        const char* what;
        std::string file;
        std::optional<std::pair<int, int>> kept;
    };
    const std::vector<Case> cases{
        {"a JPEG whose size hides behind a fill byte", lyingJpeg(4000), std::nullopt},
        {"a JPEG with a fill byte that says its size", jpegWithFillByte(64), std::pair(64, 64)},
        {"a progressive JPEG", progressiveJpeg(64, 0), std::pair(64, 64)},
        {"a JPEG of the most scans", progressiveJpeg(64, kMostScans), std::pair(64, 64)},
        {"a JPEG of one scan more", progressiveJpeg(64, kMostScans + 1), std::nullopt},
        {"the largest PNG taken", png(2048, 2048), std::pair(kPlace, kPlace)},
        {"a PNG too wide", png(2049, 16), std::nullopt},
        {"a PNG narrower than its place", png(100, 1000), std::pair(100, kPlace)},
        {"a PNG with texts", pngWithTexts(16, 3, 1000), std::pair(16, 16)},
        {"not a picture", "GIF89a", std::nullopt},
    };
    for (const Case& taken : cases) {
        SCOPED_TRACE(taken.what);
        const std::optional<Bitmap> bitmap = sdl::decodeFetchedImage(taken.file, kPlace, kPlace, {});
        EXPECT_EQ(bitmap.has_value(), taken.kept.has_value());
        if (!bitmap || !taken.kept) continue;
        EXPECT_EQ(std::pair(bitmap->width, bitmap->height), *taken.kept);
        ASSERT_EQ(bitmap->pixels.size(), std::size_t{4} * bitmap->width * bitmap->height);
        EXPECT_NEAR(bitmap->pixels[bitmap->pixels.size() / 2 + 1], 160, 2) << "green, as it was painted";
    }
}

// A fetched picture costs its pixels and no more: its texts are passed over, however many there are and
// however far they inflate, and so is a repeated scan.
TEST(Images, AFetchedPictureCostsItsPixelsAndNoMore) {
    constexpr std::size_t kMegabyte = std::size_t{1} << 20U;
    const std::string flood = pngWithTexts(16, 200, kMegabyte);
    const std::string bomb = progressiveJpeg(256, 20'000);
    const auto peakKilobytes = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss;
    };
    const long before = peakKilobytes();
    const auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(sdl::decodeFetchedImage(flood, 16, 16, {}));
    EXPECT_FALSE(sdl::decodeFetchedImage(bomb, 16, 16, {}));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500));
    EXPECT_LT(peakKilobytes() - before, 32 * 1024) << "kilobytes more at the peak";
}

// A decode that nobody waits for any more gives up at its next row or scan, with nothing: here its first.
TEST(Images, AStoppedDecodeGivesUpAtOnce) {
    std::stop_source stopped;
    stopped.request_stop();
    const auto timed = [](const std::string& file, std::stop_token stop) {
        const auto started = std::chrono::steady_clock::now();
        const bool decoded = sdl::decodeFetchedImage(file, 16, 16, std::move(stop)).has_value();
        return std::pair(decoded, std::chrono::steady_clock::now() - started);
    };
    for (const std::string& file : {speckled(2048, false), speckled(2048, true)}) {
        const auto [whole, taken] = timed(file, {});
        const auto [given, spent] = timed(file, stopped.get_token());
        EXPECT_TRUE(whole);
        EXPECT_FALSE(given);
        EXPECT_LT(spent, taken / 2);
    }
}

}  // namespace
}  // namespace timberkin
