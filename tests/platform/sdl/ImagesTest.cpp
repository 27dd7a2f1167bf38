#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

#include <SDL_image.h>
#include <malloc.h>

#include "platform/sdl/Images.h"
#include "platform/sdl/Offscreen.h"
#include "tests/Bounded.h"
#include "tests/Pictures.h"
#include "tests/TestGame.h"

namespace timberkin {
namespace {

using Bytes = std::vector<Uint8>;
using namespace std::chrono_literals;

constexpr std::size_t kMegabyte = std::size_t{1} << 20U;

// What a step costs: how long it takes, and the most memory that it takes beyond what was in use as it began.
struct Cost {
    std::chrono::steady_clock::duration time;
    long megabytes = 0;
};

long kilobytesOf(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field + ":")) return std::stol(line.substr(field.size() + 1));
    }
    return 0;
}

template <class Step>
Cost costOf(const Step& step) {
    malloc_trim(0);  // memory let go of before is handed back, so that the step can't hide in it
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from what is in use now
    const long before = kilobytesOf("VmRSS");
    const auto started = std::chrono::steady_clock::now();
    step();
    return {std::chrono::steady_clock::now() - started, (kilobytesOf("VmHWM") - before) / 1024};
}

// A PNG's suggested palette of `entries` colours, which libpng keeps.
std::string suggestedPalette(std::size_t entries) {
    std::string data = std::string("colours\0\x08", 9);
    data.append(entries * 6, '\x40');  // red, green, blue, alpha and how often, in a byte each but the last
    return pngChunk("sPLT", data);
}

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
    const long before = peakKilobytes();
    const auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(sdl::decodeFetchedImage(flood, 16, 16, {}));
    EXPECT_FALSE(sdl::decodeFetchedImage(bomb, 16, 16, {}));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500));
    EXPECT_LT(peakKilobytes() - before, 32 * 1024) << "kilobytes more at the peak";
}

// A chunk's length is checked against what is left of the file before libpng reads any of it, which would
// set aside the 2 GB that the chunk says it holds, for a picture of the content as for a fetched one.
TEST(Images, AChunkThatSaysItHoldsMoreThanTheFileHasLeftIsRefusedBeforeLibpngReadsIt) {
    for (const char* kind : {"sPLT", "sCAL", "pCAL"}) {
        SCOPED_TRACE(kind);
        const std::string file = pngWithLyingChunk(kind, 2'000'000'000);
        sdl::Unpacked content;
        std::optional<Bitmap> fetched;
        const Cost cost = costOf([&] {
            content = sdl::decodeContentPng(file, 16, 16, false);
            fetched = sdl::decodeFetchedImage(file, 16, 16, {});
        });
        EXPECT_FALSE(content.surface);
        EXPECT_EQ(content.fault, std::string("has a ") + kind +
                                     " chunk that says it holds 2000000000 bytes, with 4 left in the file");
        EXPECT_FALSE(fetched);
        EXPECT_LT(cost.time, 100ms);
        EXPECT_LT(cost.megabytes, 16);
    }
}

// A PNG costs its pixels and no more, from the content or fetched: its texts are passed over, however many
// there are and however far they inflate, and of the chunks that libpng keeps it keeps a few, each of a
// bounded size. Each case but the first is within every bound but one.
TEST(Images, APngCostsItsPixelsAndNoMoreWhereverItComesFrom) {
    struct Case {
        const char* what;
        std::string file;
    };
    const std::vector<Case> cases = [] {
        std::vector<Case> made;
        made.push_back({"a flood of texts, each inflating to 7.9 MB", pngWithTexts(16, 200, 7'900'000)});
        made.push_back({"as many texts as libpng keeps, each inflating to less than it takes",
                        pngWithTexts(16, 31, 900'000)});
        std::string palettes;
        const std::string palette = suggestedPalette(2730);  // 16 KB
        palettes.reserve(palette.size() * 1000);
        for (int i = 0; i < 1000; ++i) palettes += palette;
        made.push_back({"a thousand palettes of 16 KB", withChunks(png(16, 16), palettes)});
        made.push_back({"a palette of 16 MB", withChunks(png(16, 16), suggestedPalette(16 * kMegabyte / 6))});
        return made;
    }();
    for (const Case& taken : cases) {
        SCOPED_TRACE(taken.what);
        sdl::Unpacked content;
        std::optional<Bitmap> fetched;
        const Cost cost = costOf([&] {
            content = sdl::decodeContentPng(taken.file, 16, 16, false);
            fetched = sdl::decodeFetchedImage(taken.file, 16, 16, {});
        });
        EXPECT_TRUE(content.surface) << content.fault;
        EXPECT_TRUE(fetched);
        EXPECT_LT(cost.time, 500ms);
        EXPECT_LT(cost.megabytes, 8);
    }
}

// libpng inflates what follows a picture's last row within its call for that row, some 4 GB here, which
// would take several seconds: a stop reaches it there within milliseconds, and so does the end of the time
// that a picture may take.
TEST(Images, APictureWhosePixelsRunOnIsStoppedOrTimedOutWithinMilliseconds) {
    const std::string file = clearPng(16, 16, 4096 * kMegabyte);
    constexpr auto kSoon = 200ms;  // a few milliseconds, and what a busy machine may add
    const auto stoppedAfterAWhile = [&](const std::function<bool(std::stop_token)>& decode) {
        std::stop_source stop;
        std::chrono::steady_clock::time_point asked;
        std::thread stopper([&] {
            std::this_thread::sleep_for(100ms);
            asked = std::chrono::steady_clock::now();
            stop.request_stop();
        });
        const bool decoded = decode(stop.get_token());
        const auto ended = std::chrono::steady_clock::now();
        stopper.join();
        EXPECT_FALSE(decoded);
        return ended - asked;
    };
    EXPECT_LT(stoppedAfterAWhile([&](std::stop_token stop) {
                  return sdl::decodeFetchedImage(file, 16, 16, std::move(stop)).has_value();
              }),
              kSoon);
    EXPECT_LT(
        stoppedAfterAWhile([&](std::stop_token stop) {
            return sdl::decodeContentPng(file, 16, 16, false, sdl::kLongestUnpack, std::move(stop)).surface !=
                   nullptr;
        }),
        kSoon);
    const Cost cost = costOf([&] { EXPECT_FALSE(sdl::decodeFetchedImage(file, 16, 16, {})); });
    EXPECT_GE(cost.time, sdl::kLongestUnpack);
    EXPECT_LT(cost.time, sdl::kLongestUnpack + kSoon);
}

// A picture of a copy of the content, damaged where the library counts it or where it is drawn, is a fault
// that names its file, found in little time and memory, as the game loads the scene and draws its first
// frame. A flood of texts in one costs nothing.
TEST(Images, ADamagedPictureInTheContentIsAFaultThatNamesIt) {
    const std::string shipped = shippedContent()("art/people/beaver.png", content::kWholeFile).value();
    // The shipped mask is for the shipped picture's size: the damaged ones keep only its bounds.
    const std::string description = shippedContent()("art/people/beaver.pic", content::kWholeFile).value();
    const std::string bounds = description.substr(0, description.find('\n') + 1);
    struct Case {
        const char* what;
        std::string counted;  // as the library reads the file to count the scene's pixels
        std::string drawn;    // as the renderer reads it
        std::string fault;    // none if it is drawn
        std::chrono::milliseconds longest;
    };
    const std::string lying = pngWithLyingChunk("sPLT", 2'000'000'000);
    const std::string running = clearPng(16, 16, 4096 * kMegabyte);
    const std::string flooded = withChunks(shipped, pngTexts(200, 7'900'000));
    const std::vector<Case> cases{
        {"a chunk that says it holds 2 GB", lying, lying,
         "content/art/people/beaver.png: has a sPLT chunk that says it holds 2000000000 bytes", 500ms},
        {"a picture swapped for a bigger one", png(4, 4), clearPng(8192, 8192),
         "content/art/people/beaver.png: is 8192 x 8192 pixels, but was counted as 4 x 4", 500ms},
        {"pixels that run on for 4 GB", running, running,
         "content/art/people/beaver.png: took more than 2000 ms to unpack", sdl::kLongestUnpack + 500ms},
        {"a flood of texts", flooded, flooded, "", 500ms},
    };
    for (const Case& damage : cases) {
        SCOPED_TRACE(damage.what);
        TestGame game({{"art/people/beaver.png", damage.counted}, {"art/people/beaver.pic", bounds}});
        sdl::Offscreen camera(
            shippedContentWith({{"art/people/beaver.png", damage.drawn}, {"art/people/beaver.pic", bounds}}));
        const std::string path = testing::TempDir() + "damaged_picture.png";
        std::string fault;
        const Cost cost = costOf([&] {
            try {
                camera.savePng(game.world(), path);
            } catch (const ContentError& error) {
                fault = error.what();
            }
        });
        std::remove(path.c_str());
        if (damage.fault.empty()) {
            EXPECT_EQ(fault, "");
        } else {
            EXPECT_THAT(fault, HasSubstr(damage.fault));
        }
        EXPECT_LT(cost.time, damage.longest);
        EXPECT_LT(cost.megabytes, 64);
    }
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
