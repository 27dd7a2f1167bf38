#include <chrono>
#include <cstdlib>
#include <filesystem>

#include <SDL_mixer.h>

#include "platform/sdl/Files.h"
#include "platform/sdl/Mixer.h"
#include "platform/sdl/Vorbis.h"
#include "tests/Bounded.h"
#include "tests/Sounds.h"
#include "tests/TestGame.h"

namespace timberkin {
namespace {

// A mixer on SDL's device that plays to nowhere, opened in the game's format.
class Mixer : public testing::Test {
protected:
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    static void expectOpen() {
        int rate = 0;
        int channels = 0;
        Uint16 format = 0;
        ASSERT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1) << "the mixer is not open";
        EXPECT_EQ(rate, 44'100);
        EXPECT_EQ(format, AUDIO_S16SYS);
        EXPECT_EQ(channels, 1);
    }
};

std::string shipped(const std::string& path) {
    return shippedContent()(path, content::kWholeFile).value();
}

// The game unpacks each shipped effect itself, with a decoder of Ogg Vorbis alone, and gives the mixer the
// very samples that the mixer's own loading, which picks its decoder by the bytes, made of it. The tunes
// are streamed by the mixer, as before, and are not unpacked whole.
TEST_F(Mixer, ShippedEffectsUnpackToTheSamplesThatTheMixerMadeOfThem) {
    const sdl::Mixer mixer(shippedContent());
    expectOpen();
    int effects = 0;
    for (const auto& entry : std::filesystem::directory_iterator(sdl::contentFolder() + "/sound")) {
        const std::string path = "sound/" + entry.path().filename().string();
        SCOPED_TRACE(path);
        const std::string bytes = shipped(path);
        const std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)> theirs(
            Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1),
            Mix_FreeChunk);
        ASSERT_TRUE(theirs) << Mix_GetError();
        content::SoundShape shape;
        ASSERT_FALSE(content::faultOfSound(bytes, shape));
        if (shape.mostSeconds() > kLongestEffect) {
            EXPECT_THROW(sdl::unpackEffect(bytes, path), ContentError);
            continue;
        }
        const sdl::Samples ours = sdl::unpackEffect(bytes, path);
        EXPECT_EQ(ours.size(), theirs->alen);
        EXPECT_TRUE(ours == sdl::Samples(theirs->abuf, theirs->abuf + theirs->alen));
        ++effects;
    }
    EXPECT_EQ(effects, 28);
}

// `count` lines of sources that play clips `name/0` and on as their scene starts.
std::string sourcesOf(const std::string& name, int count, const std::string& more = "") {
    std::string lines;
    for (int source = 0; source < count; ++source) {
        lines += concat("\n- {AudioSource: {clip: ", name, "/", source, ", playOnStart: true", more, "}}");
    }
    return lines.substr(1);
}

// `count` files, `name/0` and on, each `bytes(number)`.
Files filesOf(const std::string& name, int count, const std::function<std::string(int)>& bytes) {
    Files files;
    for (int file = 0; file < count; ++file) files[concat("sound/", name, "/", file, ".ogg")] = bytes(file);
    return files;
}

// A sound that lies, or a scene of many sounds, is a fault that names its file and line before anything of
// it is unpacked; what is unpacked comes to no more than the scene's bound, each file once; and each takes
// little time and memory. A clip that the check had let through is refused by the mixer too, as an effect
// and as a tune. The edge of a scene's bound is reached by 7 effects of 584 packets and one of 8: 4096 of
// 1024 samples at 2 bytes, 8 MB. Without these checks, 15 kB of the lying stream unpacked to 52 MB, the
// many names to 394 MB, and the long clips to a gigabyte.
TEST_F(Mixer, ASoundThatLiesOrAScenesManySoundsAreNamedSoonAndInLittleMemory) {
    constexpr int kPerSecond = 44'100;
    constexpr int kPerPacket = 1024;
    const std::string headers = shipped("sound/hello.ogg");
    const auto silence = [&](int rate, int packets, std::uint64_t said, char mark) {
        return silentVorbis(headers, rate, packets, said, mark);
    };
    const auto markOf = [](int file) { return static_cast<char>('a' + file); };  // each file of its own
    const auto honest = [&](int rate, int packets, char mark = 0) {
        return silentVorbis(headers, rate, packets, std::uint64_t{1} * (packets - 1) * kPerPacket, mark);
    };
    struct Row {
        std::string what;
        Files files;
        std::string lines;         // of the scene, after its camera
        std::string fault;         // as it loads and starts; none if it plays
        std::string clip;          // handed to the mixer as though it were a short effect
        std::string effectFault;   // as the mixer is asked to play it as an effect
        std::string tuneFault;     // and as a tune
        std::size_t unpacked = 0;  // by the mixer, once the scene has started
    };
    const int edge = 7 * 584;  // of the packets, with those of the one that brings it to its bound
    const std::vector<Row> rows{
        {"an Ogg Opus stream whose tags hold the words of a Vorbis header",
         {{"sound/opus.ogg", lyingOpus(5000)}},
         "- {AudioSource: {clip: opus, playOnStart: true}}",
         "splash.yaml:2: content/sound/opus.ogg is not an Ogg Vorbis file",
         "opus",
         "content/sound/opus.ogg: the file is not an Ogg Vorbis file",
         "content/sound/opus.ogg: the file is not an Ogg Vorbis file"},
        {"300 names for one effect of 14.9 s",
         filesOf("same", 300, [&](int /*file*/) { return honest(kPerSecond, 642); }), sourcesOf("same", 300),
         "", "", "", "", std::size_t{641} * kPerPacket * 2},
        {"effects of 599 s whose last page says 1 s",
         filesOf("liar", 20, [&](int file) { return silence(kPerSecond, 25'797, kPerSecond, markOf(file)); }),
         sourcesOf("liar", 20),
         "splash.yaml:2: \"liar/0\" may last 599.005 seconds by its packets, longer than an effect or a "
         "voice "
         "may (15): it can only be music",
         "liar/0",
         "content/sound/liar/0.ogg: the file may last 599.005 seconds by its packets, longer than an effect "
         "may "
         "(15), and is not unpacked whole",
         ""},
        {"honest clips of 599 s at 192,000 samples a second, set as voices",
         filesOf("long", 20, [&](int file) { return honest(192'000, 112'313, markOf(file)); }),
         sourcesOf("long", 20, ", bus: voice"),
         "splash.yaml:2: \"long/0\" may last 599.003 seconds by its packets", "", "", ""},
        {"effects at the scene's bound",
         filesOf("edge", 8, [&](int file) { return honest(kPerSecond, file < 7 ? 584 : 8, markOf(file)); }),
         sourcesOf("edge", 8), "", "", "", "", std::size_t{7 * 583 + 7} * kPerPacket * 2},
        {"effects a packet past the scene's bound",
         filesOf("edge", 8, [&](int file) { return honest(kPerSecond, file < 7 ? 584 : 9, markOf(file)); }),
         sourcesOf("edge", 8),
         concat("splash.yaml:9: the effects of the scene may unpack to ", (edge + 9) * kPerPacket * 2,
                " bytes, and the most is 8388608"),
         "", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const long before = peakKilobytes();
        Files files = row.files;
        files["scenes/splash.yaml"] = "- include: common/camera\n" + row.lines;
        const content::FileReader given = shippedContentWith(files);
        const auto started = std::chrono::steady_clock::now();
        sdl::Mixer mixer(given);
        expectOpen();
        const auto start = [&] {
            Driver game(given, &mixer);
            game.frame();
        };
        if (row.fault.empty()) {
            start();
            EXPECT_EQ(mixer.unpackedBytes(), row.unpacked);
        } else {
            EXPECT_THAT(start, testing::ThrowsMessage<ContentError>(HasSubstr(row.fault)));
        }
        const Clip clip{row.clip, 1, 1, 1, row.clip};
        if (!row.effectFault.empty()) {
            EXPECT_THAT([&] { mixer.play(clip, 1, false); },
                        testing::ThrowsMessage<ContentError>(HasSubstr(row.effectFault)));
        }
        if (!row.tuneFault.empty()) {
            EXPECT_THAT(
                [&] {
                    mixer.playMusic(&clip, 1, false);
                    mixer.update();
                },
                testing::ThrowsMessage<ContentError>(HasSubstr(row.tuneFault)));
        }
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
        EXPECT_LT(peakKilobytes() - before, 48 * 1024) << "kilobytes more at the peak";
    }
}

}  // namespace
}  // namespace timberkin
