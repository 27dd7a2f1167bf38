#include <chrono>
#include <cmath>

#include "tests/Bounded.h"
#include "tests/Sounds.h"
#include "tests/TestGame.h"

namespace timberkin {
namespace {

TEST(Content, EveryShippedSceneIsSound) {
    Recorder recorder;
    Game game(recorder.host(), shippedContent(), 1);
    while (game.checkNextScene()) {
    }
    EXPECT_THAT(recorder.take(Event::sound), IsEmpty()) << "checking a scene must not wake it";
}

TEST(Content, FragmentsTakeParametersAndMapsMerge) {
    TestGame game(Files{{"scenes/splash.yaml", R"(
- include: common/camera
- &parent {name: parent, at: [1, 1], children: [{include: part, with: {n: 7, at: [2, 0]}}]}
- {<<: *parent, name: twin, children: []})"},
                        {"scenes/part.yaml", R"(- {name: "item${n}", at: $at})"}});
    EXPECT_THAT(game.position("item7"), IsAt(3, 1));
    EXPECT_THAT(game.position("twin"), IsAt(1, 1));
}

// Just enough of a PNG for its header to say how big it is.
std::string pngOfSize(std::uint32_t width, std::uint32_t height) {
    const auto bigEndian = [](std::uint32_t number) {
        std::string bytes;
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(number >> shift & 0xffU);
        return bytes;
    };
    return std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16) + bigEndian(width) + bigEndian(height) +
           "\x08\x03 IEND\xae\x42\x60\x82";
}

// Five anchors, each of ten uses of the one before: a line that stands for over a hundred thousand values.
std::string anchorsOfAnchors() {
    std::string line = "- {a: &a [x, x, x, x, x, x, x, x, x, x]";
    for (char name = 'b'; name <= 'e'; ++name) {
        const std::string use = std::string("*") + static_cast<char>(name - 1);
        std::string uses = use;
        for (int more = 1; more < 10; ++more) uses += ", " + use;
        line += std::string(", ") + name + ": &" + name + " [" + uses + "]";
    }
    return line + "}";
}

// A fragment that holds an object with so many children that it has `values` values in all.
std::string objectOfValues(int values) {
    std::string children;
    for (int child = 4; child < values; ++child) children += "{}, ";
    return "- children: [" + children + "{}]";
}

// Files that lead from `first` to `last`, each including the next.
Files chainOfIncludes(int first, int last) {
    Files chain;
    for (int link = first; link < last; ++link) {
        chain[concat("scenes/deep/", link, ".yaml")] = concat("- include: deep/", link + 1);
    }
    chain[concat("scenes/deep/", last, ".yaml")] = "- {}";
    return chain;
}

// [x, x, …, x]
std::string listOfWords(int words) {
    std::string list = "[x";
    for (int word = 1; word < words; ++word) list += ", x";
    return list + "]";
}

// Files that lead from `first` to `last`, each an object whose child includes the next: children and
// includes in turn.
Files chainOfChildren(int first, int last) {
    Files chain;
    for (int link = first; link < last; ++link) {
        chain[concat("scenes/kids/", link, ".yaml")] = concat("- children: [{include: kids/", link + 1, "}]");
    }
    chain[concat("scenes/kids/", last, ".yaml")] = "- children: [{}]";
    return chain;
}

// Each bound is pinned at its edge: a scene that reaches it loads, and one that goes a step past it is a
// fault. The empty message is a scene that loads. The scene that holds the second line has its camera and
// that line.
TEST(Content, AFaultNamesItsFileLineAndCause) {
    struct Fault {
        std::string secondLine, message;
    };
    // Beside what the fragment brings, the camera and the line that includes it make 9 values; and 61
    // characters beside the text `t`, which is in that line and which twice.yaml fills in twice.
    constexpr int kValuesAround = 9;
    const std::string camera = "- {name: stageCamera, Camera: {}}";
    const std::string thirdOfText((1'000'000 - 61) / 3, 'x');
    constexpr std::size_t kChannelsAt = 28 + 11;  // in the identification header, after the first page's head
    const std::vector<Fault> faults{
        {"- {name: a, at: [1, 2}", "splash.yaml:2: "},
        {"- just words", "splash.yaml:2: expected keys and values"},
        {"- {at: [1, two]}", "splash.yaml:2: expected a number, not \"two\""},
        {"- {angle: 1, angle: 2}", "splash.yaml:2: \"angle\" is given twice"},
        {"- {Sprit: {}}", "splash.yaml:2: unknown key or component \"Sprit\""},
        {"- {Sprite: {picture: common/arrow, odrer: 1}}", "splash.yaml:2: unknown key \"odrer\""},
        {"- {Sprite: {}}", "splash.yaml:2: \"picture\" is missing"},
        {"- {Sprite: {picture: nothing}}", "splash.yaml:2: there is no picture \"nothing\""},
        {"- {Sprite: {picture: torn}}", "splash.yaml:2: the baked picture \"torn\" is damaged"},
        {"- {Sprite: {picture: inverted}}", "splash.yaml:2: the baked picture \"inverted\" is damaged"},
        {"- {Sprite: {picture: cut_short}}", "splash.yaml:2: the baked picture \"cut_short\" is damaged"},
        {"- {AudioSource: {clip: nothing}}", "splash.yaml:2: there is no sound \"nothing\""},
        {"- {AudioSource: {clip: noise}}", "splash.yaml:2: content/sound/noise.ogg is not an Ogg"},
        {"- {TouchButton: {targetObject: nobody}}", "splash.yaml:2: there is no object \"nobody\""},
        {"- {LoadCp: {YourRawImage: stageCamera}}", "splash.yaml:2: \"stageCamera\" has no UiImage"},
        {"- {name: stageCamera}", "splash.yaml:2: there is another object named \"stageCamera\""},
        {"- include: nothing", "splash.yaml:2: there is no scene file content/scenes/nothing.yaml"},
        {"- include: common/next", "splash.yaml:2: content/scenes/common/next.yaml needs"},
        {"- include: loop", "loop.yaml:1: \"loop\" includes itself"},
        // Every name stays inside content/, once its parameters are filled in, and has one spelling.
        {"- include: ../../../../tmp/x/scene",
         "splash.yaml:2: \"../../../../tmp/x/scene\" is not the name of a scene file in content/: it has a "
         "\"..\" part"},
        {"- {include: via, with: {p: ../../tmp}}",
         "via.yaml:1: \"../../tmp/scene\" is not the name of a scene file in content/: it has a \"..\" part"},
        {"- include: /etc/passwd",
         "splash.yaml:2: \"/etc/passwd\" is not the name of a scene file in content/: it begins with \"/\""},
        {R"(- include: "common/camera\0")",
         "splash.yaml:2: \"common/camera\\x00\" is not the name of a scene file in content/: "
         "it has a control character"},
        {R"(- include: 'common\camera')", "it has a backslash"},
        {"- include: [common/camera]", "splash.yaml:2: expected the name of a scene file, as a text"},
        {"- include: ./common//next", "splash.yaml:2: content/scenes/common/next.yaml needs"},
        {"- include: " + std::string(1000, 'n'), "there is no scene file content/scenes/nnnn"},
        {"- include: " + std::string(1001, 'n'),
         "splash.yaml:2: \"" + std::string(60, 'n') +
             "…\" (1001 characters) is not the name of a scene file in content/: "
             "it has more than 1000 characters"},
        {"- {Sprite: {picture: ../../../etc/evil}}",
         "splash.yaml:2: \"../../../etc/evil\" is not the name of a picture in content/: "
         "it has a \"..\" part"},
        {"- {AudioSource: {clip: /tmp/x}}",
         "splash.yaml:2: \"/tmp/x\" is not the name of a sound in content/: it begins with \"/\""},
        // A sound's rate and length are those that a sound may have.
        {"- {AudioSource: {clip: slow}}",
         "splash.yaml:2: content/sound/slow.ogg has 1 samples a second, and a sound has from 8000 to 192000"},
        {"- {AudioSource: {clip: low}}", ""},
        {"- {AudioSource: {clip: lower}}", "content/sound/lower.ogg has 7999 samples a second"},
        {"- {AudioSource: {clip: high}}", ""},
        {"- {AudioSource: {clip: higher}}", "content/sound/higher.ogg has 192001 samples a second"},
        {"- {AudioSource: {clip: long}}", ""},
        {"- {AudioSource: {clip: longer}}",
         "splash.yaml:2: content/sound/longer.ogg lasts more than 600 seconds, "
         "the most that a sound may last"},
        {"- {AudioSource: {clip: stereo}}", ""},
        {"- {AudioSource: {clip: wide}}",
         "splash.yaml:2: content/sound/wide.ogg has 3 channels, and a sound has one or two"},
        // 6000 packets of 1024 samples, at 10240 a second: a tune, too long for an effect.
        {"- {AudioSource: {clip: packed, bus: music}}", ""},
        {"- {AudioSource: {clip: overpacked}}",
         "splash.yaml:2: content/sound/overpacked.ogg has packets enough for more than 600 seconds"},
        // Children, not only includes, go no more than 1000 deep.
        {"- include: kids/1", ""},
        {"- children: [{include: kids/1}]", "kids/500.yaml:1: includes and children go more than 1000 deep"},
        // Eleven uses of a list of 10,000 values.
        {"- {include: uses, with: {p: " + listOfWords(10'000) + "}}",
         "uses.yaml:1: more than 100000 values once every include and its parameters are filled in"},
        // Numbers from a picture's description or a scene file are within what they may be.
        {"- {UiImage: {picture: common/arrow, fill: 1}}", ""},
        {"- {UiImage: {picture: common/arrow, fill: 3e38}}",
         "splash.yaml:2: expected a number from 0 to 1 for \"fill\", not \"3e38\""},
        {"- {Particles: {pictures: [common/arrow], rate: 1, life: -0.5}}",
         "splash.yaml:2: expected a number from 0 to 60 for \"life\", not \"-0.5\""},
        {"- {Sprite: {picture: widest}}", ""},
        {"- {Sprite: {picture: too_wide}}", "splash.yaml:2: the baked picture \"too_wide\" is damaged"},
        {"- {Sprite: {picture: endless}}", "splash.yaml:2: the baked picture \"endless\" is damaged"},
        // What a message says.
        {"- {}\n---\n- {}", "splash.yaml:4: a second document begins here, and a file may hold only one"},
        {std::string(100'000, '[') + "\n", "splash.yaml:2: nested too deeply"},
        {"- ? " + std::string(480'000, 'k') + "\n  : 1",
         "splash.yaml:2: unknown key or component \"" + std::string(60, 'k') + "…\" (480000 characters)"},
        {"- &me {children: [*me]}", "splash.yaml:2: nested too deeply"},
        {anchorsOfAnchors(), "splash.yaml:2: more than 100000 values once every anchor is filled in"},
        {"- include: full", "full.yaml:1: more than 100000 values once every include and its parameters are"},
        {"- include: overfull", "overfull.yaml:1: more than 100000 values once every anchor is filled in"},
        {"- include: many", ""},
        {"- include: too_many", "too_many.yaml:1: more than 100000 values once every include and its"},
        {"- {include: twice, with: {t: " + thirdOfText + "}}", ""},
        {"- {include: twice_, with: {t: " + thirdOfText + "}}",
         "twice_.yaml:1: more than 1000000 characters of text once every include and its parameters are "
         "filled"},
        {"- include: deep/1", ""},
        {"- include: deep/0", "deep/1000.yaml:1: includes and children go more than 1000 deep"},
        {"- include: padded", ""},
        {"- include: overpadded",
         "splash.yaml:2: content/scenes/overpadded.yaml has more than 500000 bytes, the most that a "
         "scene file may have"},
        {"- include: brackets", "brackets.yaml:1: nested too deeply"},
        {"- include: comment", "comment.yaml:1: expected a list of objects, and the file holds none"},
        {"- {TouchButton: {}}", "splash.yaml:2: \"targetObject\" is missing"},
        {"- {name: ad, CrossPromotion: {}, TouchButton: {targetObject: ad, TouchDown: CallCrossPromoAdd}}",
         "splash.yaml:2: \"ad\" has no step \"CallCrossPromoAdd\""},
        {"- {name: ad, CrossPromotion: {}, UiImage: {}, UiButton: {target: ad, message: callCrossPromoAd}}",
         "splash.yaml:2: \"ad\" has no step \"callCrossPromoAd\""},
        {"- {Particles: {pictures: [common/arrow], rate: 1e30}}",
         "splash.yaml:2: expected a number from 0 to 2000 for \"rate\", not \"1e30\""},
        {"- {Particles: {pictures: [common/arrow], burst: 2000000000}}",
         "splash.yaml:2: expected a number from 0 to 2000 for \"burst\", not \"2000000000\""},
        {"- {Particles: {pictures: [common/arrow], rate: 2000}}", ""},
        {"- {Particles: {pictures: [common/arrow], rate: 2001, life: 0.5}}",
         "splash.yaml:2: expected a number from 0 to 2000 for \"rate\", not \"2001\""},
        {"- {Particles: {pictures: [common/arrow], burst: 2000}}", ""},
        {"- {Particles: {pictures: [common/arrow], burst: 2001, life: 0.5}}",
         "splash.yaml:2: expected a number from 0 to 2000 for \"burst\", not \"2001\""},
        {"- {Particles: {pictures: [common/arrow], rate: 1, life: [1, 60]}}", ""},
        {"- {Particles: {pictures: [common/arrow], rate: 1, life: [1, 60.5]}}",
         "splash.yaml:2: expected a number from 0 to 60 for \"life\""},
        {"- {Particles: {pictures: [common/arrow], rate: 1, life: 1e30}}",
         "splash.yaml:2: expected a number from 0 to 60 for \"life\", not \"1e30\""},
        {"- {Particles: {pictures: [common/arrow], rate: 100, life: 20}}", ""},
        {"- {Particles: {pictures: [common/arrow], rate: 100, life: 20, burst: 1}}",
         "splash.yaml:2: \"burst\" and \"rate\" times \"life\" keep 2001 particles alive at once, more than "
         "2000"},
        {"- {Particles: {pictures: [common/arrow], rate: 100, life: [20.01, 0]}}",  // the longer life, first
         "splash.yaml:2: \"burst\" and \"rate\" times \"life\" keep 2001 particles alive at once, more than "
         "2000"},
        {"- {TiledSprite: {picture: common/arrow, size: [1e20, 1]}}",
         "splash.yaml:2: \"size\" repeats \"common/arrow\" more than 1000 times"},
        {"- {TiledSprite: {picture: tile, size: [24, 39]}}", ""},  // 25 by 40, with one more each way
        {"- {TiledSprite: {picture: tile, size: [6, 142]}}",
         "splash.yaml:2: \"size\" repeats \"tile\" more than 1000 times"},
        {"- {Sprite: {picture: huge}}",
         "splash.yaml:2: content/art/huge.png is 30000 x 30000 pixels, more than a texture may be (8192"},
        {"- {Sprite: {picture: stretched}}",
         "splash.yaml:2: content/art/stretched.png is 400 x 160 pixels, but its bounds call for 160 x 160"},
    };
    Files files = chainOfIncludes(0, 1000);
    files.merge(chainOfChildren(1, 500));
    files.merge(Files{{"scenes/common/camera.yaml", camera},
                      {"scenes/full.yaml", objectOfValues(100'000)},
                      {"scenes/overfull.yaml", objectOfValues(100'001)},
                      {"scenes/many.yaml", objectOfValues(100'000 - kValuesAround)},
                      {"scenes/too_many.yaml", objectOfValues(100'001 - kValuesAround)},
                      {"scenes/twice.yaml", "- {tag: \"${t}${t}\"}"},
                      {"scenes/twice_.yaml", "- {tag: \"${t}${t}\"}"},
                      {"scenes/padded.yaml", "- {}\n#" + std::string(500'000 - 6, 'x')},
                      {"scenes/overpadded.yaml", "- {}\n#" + std::string(500'001 - 6, 'x')},
                      {"scenes/brackets.yaml", std::string(100'000, '[')},
                      {"scenes/comment.yaml", "# nothing yet\n"},
                      {"art/tile.pic", "0 1 0 1"},
                      {"art/tile.png", pngOfSize(160, 160)},
                      {"scenes/loop.yaml", "- include: loop"},
                      {"scenes/via.yaml", R"(- include: "${p}/scene")"},
                      {"scenes/uses.yaml", "- children: [$p, $p, $p, $p, $p, $p, $p, $p, $p, $p, $p]"},
                      {"sound/slow.ogg", oggOf(1, 44'100)},
                      {"sound/stereo.ogg", oggOf(44'100, 44'100).replace(kChannelsAt, 1, "\x02")},
                      {"sound/wide.ogg", oggOf(44'100, 44'100).replace(kChannelsAt, 1, "\x03")},
                      {"sound/low.ogg", oggOf(8000, 8000)},
                      {"sound/lower.ogg", oggOf(7999, 8000)},
                      {"sound/high.ogg", oggOf(192'000, 8000)},
                      {"sound/higher.ogg", oggOf(192'001, 8000)},
                      {"sound/long.ogg", oggOf(44'100, std::uint64_t{600} * 44'100)},
                      {"sound/packed.ogg", oggOf(10'240, 10'240, 6000)},
                      {"sound/overpacked.ogg", oggOf(10'240, 10'240, 6001)},
                      {"sound/longer.ogg", oggOf(44'100, std::uint64_t{600} * 44'100 + 1)},
                      {"art/widest.pic", "-1000 1000 -1000 1000 -1000 0 -1000 1000"},
                      {"art/widest.png", pngOfSize(160, 160)},
                      {"art/too_wide.pic", "-1000.5 1000 0 1"},
                      {"art/too_wide.png", pngOfSize(160, 160)},
                      {"art/endless.pic", "-3e38 3e38 -3e38 3e38"},
                      {"art/endless.png", pngOfSize(160, 160)},
                      {"art/torn.pic", "0 1 0 1"},
                      {"art/torn.png", "\x89PNG and no more"},
                      {"art/inverted.pic", "0 1 0 1 0 1 0 0.5 0.8 0.2 0 1\n"},  // a solid part inside out
                      {"art/inverted.png", "\x89PNG IEND\xae\x42\x60\x82"},
                      {"art/cut_short.pic", "0 1 0 1 0 1 0 0.5 0.2\n"},  // a solid part without its end
                      {"art/cut_short.png", "\x89PNG IEND\xae\x42\x60\x82"},
                      {"art/huge.pic", "-100 100 -100 100"},
                      {"art/huge.png", pngOfSize(30000, 30000)},
                      {"art/stretched.pic", "0 1 0 1"},
                      {"art/stretched.png", pngOfSize(400, 160)},
                      {"sound/noise.ogg", "hiss"}});
    for (const auto& [secondLine, message] : faults) {
        files["scenes/splash.yaml"] = "- include: common/camera\n" + secondLine;
        if (message.empty()) {
            EXPECT_NO_THROW(TestGame game(files)) << secondLine.substr(0, 80);
        } else {
            EXPECT_THAT([&] { TestGame game(files); },
                        testing::ThrowsMessage<ContentError>(HasSubstr(message)))
                << secondLine.substr(0, 80);
        }
    }
}

// However big a scene file or the list of scenes is, no more of it is read than a scene file may have and
// one byte, so that the message comes soon and in little memory. These files of `- {}` lines have no end:
// any first part of one can be given, never the whole.
TEST(Content, ATooLargeSceneFileIsReadNoFurtherThanItsBound) {
    for (const std::string endless : {"scenes/index.yaml", "scenes/splash.yaml"}) {
        const content::FileReader shipped = shippedContent();
        const content::FileReader files = [&](const std::string& path, std::size_t most) {
            if (path != endless) return shipped(path, most);
            if (most > 100'000'000) {
                ADD_FAILURE() << "the whole of " << path << " was asked for";
                return std::optional<std::string>();
            }
            std::string lines;
            while (lines.size() < most) lines += "- {}\n";
            return std::optional(lines.substr(0, most));
        };
        Recorder recorder;
        EXPECT_THAT(
            [&] { Game game(recorder.host(), files, 1); },
            testing::ThrowsMessage<ContentError>(HasSubstr(
                "content/" + endless + " has more than 500000 bytes, the most that a scene file may have")))
            << endless;
    }
}

// A picture's description, its PNG and a sound are each read no further than their bound and one byte: one
// at its bound loads, and one past it is named, however big it is.
TEST(Content, EveryKindOfFileIsReadNoFurtherThanItsBound) {
    struct Kind {
        std::string path, secondLine;
        std::size_t most;
        std::function<std::string(std::size_t)> ofSize;
        std::string name;
    };
    const std::string png = pngOfSize(160, 160);
    const std::vector<Kind> kinds{
        {"art/big.pic", "- {Sprite: {picture: big}}", 1'000'000,
         [](std::size_t size) { return "0 1 0 1\n" + std::string(size - 8, '\n'); },
         "a picture's description"},
        {"art/big.png", "- {Sprite: {picture: big}}", 32'000'000,
         [&](std::size_t size) { return std::string(png).insert(24, size - png.size(), ' '); }, "a picture"},
        {"sound/big.ogg", "- {AudioSource: {clip: big}}", 16'000'000,
         [](std::size_t size) { return oggOf(44'100, 44'100, 1, size); }, "a sound"},
    };
    for (const Kind& kind : kinds) {
        Files files{{"scenes/splash.yaml", "- include: common/camera\n" + kind.secondLine},
                    {"art/big.pic", "0 1 0 1"},
                    {"art/big.png", png},
                    {"sound/big.ogg", oggOf(44'100, 44'100)}};
        files[kind.path] = kind.ofSize(kind.most);
        EXPECT_NO_THROW(TestGame game(files)) << kind.path;

        files[kind.path] = kind.ofSize(kind.most * 2);
        std::size_t mostAsked = 0;
        const content::FileReader given = shippedContentWith(files);
        const content::FileReader watched = [&](const std::string& path, std::size_t most) {
            if (path == kind.path) mostAsked = std::max(mostAsked, most);
            return given(path, most);
        };
        Recorder recorder;
        EXPECT_THAT([&] { Game game(recorder.host(), watched, 1); },
                    testing::ThrowsMessage<ContentError>(HasSubstr(concat(
                        "splash.yaml:2: content/", kind.path, " has more than ", static_cast<int>(kind.most),
                        " bytes, the most that ", kind.name, " may have"))));
        EXPECT_EQ(mostAsked, kind.most + 1) << kind.path;
    }
}

// A map of a hundred thousand keys is parsed in a time that grows with its size, and so is one that merges
// it, and none of their keys is given twice: with a search from the start for each key they took a minute.
TEST(Content, AMapOfManyKeysLoadsSoon) {
    // Keys of one, two and three letters and figures, with no values: four bytes to a key.
    const std::string letters = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string keys;
    for (int key = 0, length = 1, first = 0; key < 99'990; ++key) {
        if (key - first == static_cast<int>(std::pow(letters.size(), length))) {
            first = key;
            ++length;
        }
        std::string name;
        for (int place = 0, rest = key - first; place < length;
             ++place, rest /= static_cast<int>(letters.size())) {
            name += letters[rest % letters.size()];
        }
        keys += (key == 0 ? "" : ",") + name;
    }
    const auto started = std::chrono::steady_clock::now();
    EXPECT_THAT(
        [&] {
            TestGame game(Files{{"scenes/splash.yaml", "- include: common/camera\n- {" + keys + "}"}});
        },
        testing::ThrowsMessage<ContentError>(HasSubstr("content/scenes/splash.yaml:2: ")));
    EXPECT_THAT(
        [&] {
            TestGame game(Files{{"scenes/splash.yaml", "- include: common/camera\n- {<<: {" +
                                                           keys.substr(0, keys.size() / 2) + "}, 1: 2}"}});
        },
        testing::ThrowsMessage<ContentError>(HasSubstr("content/scenes/splash.yaml:2: ")));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

// A component that can't be made for want of memory, as a scene near its bounds may be on a small machine.
struct Hungry : engine::Component {
    void configure(engine::Settings& /*settings*/) override { throw std::bad_alloc(); }
};

// Running out of memory while a scene is built names the scene's file, not only the want.
TEST(Content, AFileThatRunsTheGameOutOfMemoryIsNamed) {
    engine::Registry registry;
    registry.add<Hungry>();
    content::Library library(
        shippedContentWith(Files{{"scenes/splash.yaml", "- include: common/camera\n- {Hungry: {}}"}}),
        registry);
    Recorder recorder;
    engine::World world(recorder.host(), library);
    EXPECT_THAT([&] { library.build("splash", world); },
                testing::ThrowsMessage<ContentError>(
                    HasSubstr("content/scenes/splash.yaml: the game ran out of memory while loading it")));
}

// Every value of a file shares one copy of its name; each file is read once under its one spelling, and the
// files kept for the scenes that follow are let go once they hold more than two scenes' worth.
TEST(Content, SceneFilesAreKeptOnceAndNotForever) {
    std::map<std::string, int> reads;
    const content::FileReader given =
        shippedContentWith(Files{{"scenes/a/big.yaml", "- {tag: one}\n- {tag: two}\n"}});
    const content::FileReader counted = [&](const std::string& path, std::size_t most) {
        ++reads[path];
        return given(path, most);
    };
    content::Library library(counted, engine::Registry());
    engine::Value name;
    name.kind = engine::Value::Kind::text;
    name.text = "a/big";
    const engine::Value& big = library.sceneFile(name);
    EXPECT_EQ(big.items.at(0).source.name, big.items.at(1).items.at(0).source.name);
    name.text = "./a//./big";
    EXPECT_EQ(&library.sceneFile(name), &big);
    EXPECT_EQ(reads["scenes/a/big.yaml"], 1);

    // The first three scenes of the list each include a file of 800,000 characters.
    reads.clear();
    Files three;
    for (const std::string scene : {"splash", "mainmenu", "scene20_Loading"}) {
        three["scenes/" + scene + ".yaml"] = "- include: common/camera\n- include: big/" + scene;
        three["scenes/big/" + scene + ".yaml"] = "- {name: &t " + std::string(400'000, 'x') + ", tag: *t}";
    }
    const content::FileReader givenThree = shippedContentWith(three);
    Recorder recorder;
    Game game(
        recorder.host(),
        [&](const std::string& path, std::size_t most) {
            ++reads[path];
            return givenThree(path, most);
        },
        1);
    for (int scene = 0; scene < 3; ++scene) EXPECT_TRUE(game.checkNextScene());
    EXPECT_EQ(reads["scenes/common/camera.yaml"], 1);
    EXPECT_TRUE(game.checkNextScene());
    EXPECT_EQ(reads["scenes/common/camera.yaml"], 2) << "the first three were let go";
}

// The sheet of the chair's parts is solid around the holes where the parts lie: in several rectangles,
// biggest first, none overlapping another, that cover much of it. Its mask still follows its outline.
TEST(Content, ABakedPictureKnowsItsSolidParts) {
    TestGame game;
    engine::Value name;
    name.kind = engine::Value::Kind::text;
    name.text = "cutting/chair/sheet";
    const Picture& sheet = game.game().library().picture(name);
    const std::vector<Area>& parts = sheet.solidParts;
    ASSERT_GE(parts.size(), 4u);
    const auto areaOf = [](const Area& area) { return area.size().x * area.size().y; };
    float covered = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Area& part = parts[i];
        const Area& bounds = sheet.bounds;
        EXPECT_TRUE(part.lowX >= bounds.lowX && part.highX <= bounds.highX && part.lowY >= bounds.lowY &&
                    part.highY <= bounds.highY);
        if (i > 0) {
            EXPECT_LE(areaOf(part), areaOf(parts[i - 1]));
        }
        for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(part.overlaps(parts[j])) << i << " and " << j;
        covered += areaOf(part);
    }
    EXPECT_GT(covered, 0.4f * areaOf(sheet.bounds));
    EXPECT_FALSE(sheet.mask.empty());
}

// Found while the splash screen is up, and not by a child pressing Play again and again.
TEST(Content, AButtonThatAsksForAStepTheScriptLacksIsAFaultOfItsScene) {
    std::string menu = shippedContent()("scenes/mainmenu.yaml", content::kWholeFile).value();
    const std::size_t play = menu.find("TouchUp: loadscene");
    menu.replace(play, std::string("TouchUp: loadscene").size(), "TouchUp: loadscne");
    const auto line = static_cast<int>(std::ranges::count(menu.substr(0, play), '\n')) + 1;
    Recorder recorder;
    Game game(recorder.host(), shippedContentWith({{"scenes/mainmenu.yaml", menu}}), 1);
    EXPECT_TRUE(game.checkNextScene());
    EXPECT_THAT([&] { game.checkNextScene(); },
                testing::ThrowsMessage<ContentError>(
                    HasSubstr(concat("mainmenu.yaml:", line, ": \"mainmenu\" has no step \"loadscne\""))));
}

// Found as the game starts, and not when a child is left on the loading screen.
TEST(Content, TheListOfScenesHasEveryOneThatTheGameOpens) {
    const std::string shipped = shippedContent()("scenes/index.yaml", content::kWholeFile).value();
    const auto without = [&](const std::string& line) {
        std::string list = shipped;
        return list.erase(list.find(line), line.size());
    };
    const auto with = [&](const std::string& line) {
        std::string list = shipped;
        return list.insert(list.find("- mainmenu"), line);
    };
    struct Fault {
        std::string list, message;
    };
    for (const Fault& fault : std::vector<Fault>{
             {without("- scene20_Loading\n"),
              "index.yaml:2: the list lacks \"scene20_Loading\", which the game opens"},
             {without("- scene15"), "index.yaml:2: the list lacks \"scene15\", which the game opens"},
             {without("- scene19"), "index.yaml:2: the list lacks \"scene19\", which the game opens"},
             {with("- bonus\n"), "index.yaml:3: scene number 2 of the list must be \"mainmenu\""},
             {with("- scene7\n"), "index.yaml:15: \"scene7\" is listed twice"},
             {with("- ./scene7\n"), "index.yaml:15: \"scene7\" is listed twice"},
             {with("- [scene7]\n"), "index.yaml:3: expected the name of a scene file, as a text"}}) {
        const Files files{{"scenes/index.yaml", fault.list}};
        EXPECT_THAT([&] { TestGame game(files); },
                    testing::ThrowsMessage<ContentError>(HasSubstr(fault.message)))
            << fault.message;
    }
}

// `count` lines of `line`, each ending in a new line.
std::string linesOf(int count, const std::string& line) {
    std::string lines;
    for (int made = 0; made < count; ++made) lines += line + "\n";
    return lines;
}

// What a scene holds as a whole is pinned at each bound: a scene that reaches it loads, and the line that
// goes a step past it is named. The camera comes first, on line 1; the empty message is a scene that loads.
TEST(Content, ASceneAsAWholeNamesTheLineThatTakesItPastABound) {
    struct Case {
        std::string objects, message;
    };
    const std::string emitters = linesOf(5, "- {Particles: {pictures: [dot], burst: 2000}}");
    const std::string tiled = linesOf(10, "- {TiledSprite: {picture: tile, size: [24, 39]}}");  // 1000 each
    const std::string sprites =
        linesOf(1999, "- {Sprite: {picture: tile}}") + "- {UiImage: {picture: tile}}\n";
    const std::string square = "- {Sprite: {picture: square}}\n";
    const std::string overStage = "- {scale: 20, Sprite: {picture: tile}}";  // counted as the stage alone
    const std::string stages = linesOf(100, overStage);
    const std::string almost = linesOf(99, overStage);
    const std::vector<Case> cases{
        {emitters, ""},
        {emitters + "- {Particles: {pictures: [dot], rate: 0.5, life: [1, 0]}}",  // the longer life counts
         "splash.yaml:7: with these, the scene's particles come to more than 10000 alive at once"},
        {tiled, ""},
        {tiled + "- {TiledSprite: {picture: tile, size: [0.5, 0.5]}}",
         "splash.yaml:12: with these, the scene's tiled sprites repeat their pictures more than 10000 times"},
        {sprites + tiled, ""},
        {sprites + "- {Sprite: {picture: tile}}",
         "splash.yaml:2002: with this one, the scene has more than 2000"},
        {square + square, ""},
        {square + "- {UiImage: {picture: tile}}",
         "splash.yaml:3: with \"tile\", the scene's pictures have more than 67108864 pixels"},
        {stages, ""},
        {stages + "- {Particles: {pictures: [dot], burst: 1}}",
         "splash.yaml:102: with this, the scene may draw over the whole stage more than 100 times a frame"},
        {almost + "- {Particles: {pictures: [dot], burst: 2, size: [-200, 1]}}",
         "splash.yaml:101: with this, the scene may draw over the whole stage more than 100 times"},
        {almost + "- {scale: 20, Sprite: {picture: dot}, FrameAnimator: {frames: [tile]}}",
         "splash.yaml:101: with this, the scene may draw over the whole stage more than 100 times"},
    };
    Files files{{"scenes/common/camera.yaml", "- {name: stageCamera, Camera: {}}"},
                {"art/tile.pic", "0 1 0 1"},
                {"art/tile.png", pngOfSize(160, 160)},
                {"art/dot.pic", "0 0.1 0 0.1"},
                {"art/dot.png", pngOfSize(16, 16)},
                {"art/square.pic", "-25.6 25.6 -25.6 25.6"},
                {"art/square.png", pngOfSize(8192, 8192)}};
    for (const auto& [objects, message] : cases) {
        files["scenes/splash.yaml"] = "- include: common/camera\n" + objects;
        if (message.empty()) {
            EXPECT_NO_THROW(TestGame game(files)) << objects.substr(0, 80);
        } else {
            EXPECT_THAT([&] { TestGame game(files); },
                        testing::ThrowsMessage<ContentError>(HasSubstr(message)))
                << objects.substr(0, 80);
        }
    }
}

TEST(Content, AnEmptyOrMissingSceneIsAFaultAndNoBlankScreen) {
    EXPECT_THROW(TestGame(Files{{"scenes/splash.yaml", ""}}), ContentError);
    EXPECT_THROW(TestGame(Files{{"scenes/splash.yaml", "[]"}}), ContentError);
    EXPECT_THROW(TestGame(Files{{"scenes/index.yaml", "[nothing]"}}), ContentError);
}

}  // namespace
}  // namespace timberkin

namespace timberkin {
namespace {

// Starts the game on these files and checks every scene, as the splash screen does.
void checkEveryScene(const content::FileReader& files) {
    Recorder recorder;
    Game game(recorder.host(), files, 1);
    while (game.checkNextScene()) {
    }
}

// A "," outside any list or map begins an empty document again and again: the parser is asked for no more
// than two, so each of these is a fault at the comma's line, in the list of scenes and in the files that the
// shell includes as in any scene file, soon and in little memory.
TEST(Content, AStrayCommaIsAFaultAtItsLine) {
    struct Case {
        std::string path, text, message;
    };
    const std::string list = shippedContent()("scenes/index.yaml", content::kWholeFile).value();
    const auto lastLine = static_cast<int>(std::ranges::count(list, '\n')) + 1;
    const std::vector<Case> cases{
        {"scenes/splash.yaml", ",", "content/scenes/splash.yaml:1: this \",\" is outside any list or map"},
        {"scenes/splash.yaml", "- a\n,", "content/scenes/splash.yaml:2: this \",\" is outside"},
        {"scenes/index.yaml", list + ",", concat("content/scenes/index.yaml:", lastLine, ": this \",\"")},
        {"scenes/shell/ads.yaml", ",", "content/scenes/shell/ads.yaml:1: this \",\" is outside"},
        {"scenes/shell/catalogue.yaml", "- a\n,", "content/scenes/shell/catalogue.yaml:2: this \",\""},
    };
    for (const Case& damaged : cases) {
        SCOPED_TRACE(
            damaged.path + ": " +
            damaged.text.substr(damaged.text.size() - std::min<std::size_t>(4, damaged.text.size())));
        const Bounded run = runBounded(
            [&] {
                checkEveryScene(shippedContentWith({{damaged.path, damaged.text}}));
            },
            10, 200);
        EXPECT_EQ(run.stopped, "");
        EXPECT_THAT(run.fault, HasSubstr(damaged.message));
        EXPECT_LT(run.seconds, 5);
        EXPECT_LT(run.peakMegabytes, 100);
    }
}

// Files of pictures made on demand: `art/NAME/N.pic` and `.png` for any N, each description `pic` and each
// PNG `png`, so that hundreds of them take the memory of one.
content::FileReader picturesOf(const std::string& name, const std::string& pic, const std::string& png,
                               Files scene) {
    const content::FileReader given = shippedContentWith(std::move(scene));
    return [=](const std::string& path, std::size_t most) {
        if (!path.starts_with("art/" + name + "/")) return given(path, most);
        return std::optional((path.ends_with(".pic") ? pic : png).substr(0, most));
    };
}

// `count` pictures of `name`, by their numbers from 0: "[name/0, name/1]".
std::string namesOf(const std::string& name, int count) {
    std::string names;
    for (int number = 0; number < count; ++number) names += concat(number ? ", " : "", name, "/", number);
    return "[" + names + "]";
}

// A picture's description holds no more than its picture calls for: a handful of solid parts, and a mask of
// no more rows or cells than its PNG has pixels; and the scene's pictures' descriptions have a bound as a
// whole. Each damage is found at the first picture that has it, soon and in little memory.
TEST(Content, APicturesDescriptionHoldsNoMoreThanItsPictureCallsFor) {
    struct Case {
        std::string what, pic, message;
        std::uint32_t width = 16, height = 16;
        std::string objects = "- {Sprite: {picture: pic/0}}";
    };
    const auto parts = [](int count) {
        std::string line = "0 0.1 0 0.1";
        for (int part = 0; part < count; ++part) line += " 0 0.001 0 0.001";
        return line;
    };
    const auto mask = [](int rows, int cells) { return linesOf(rows, std::string(cells, '#')); };
    const std::vector<Case> cases{
        {"as many solid parts as it may have", parts(16), ""},
        {"one more", parts(17), "splash.yaml:2: content/art/pic/0.pic has more than 16 solid parts"},
        {"a first line of 55,553 solid parts, in 1000 sprites", parts(55'553),
         "splash.yaml:2: content/art/pic/0.pic has more than 16 solid parts, the most that a picture may "
         "have",
         16, 16, linesOf(1000, "- {Sprite: {picture: pic/0}}")},
        {"a row of mask for each row of pixels, and each as wide", "0 0.1 0 0.1\n" + mask(16, 16), ""},
        {"a row more", "0 0.1 0 0.1\n" + mask(17, 16),
         "splash.yaml:2: content/art/pic/0.pic has a mask of more rows than the 16 of its picture's pixels"},
        {"a cell more", "0 0.1 0 0.1\n" + mask(16, 17),
         "splash.yaml:2: content/art/pic/0.pic has a mask row of more cells than the 16 columns of its "
         "picture's pixels"},
        {"499,990 rows, under 300 names", "0 0.1 0 0.1\n" + mask(499'990, 1),
         "splash.yaml:2: content/art/pic/0.pic has a mask of more rows than the 16", 16, 16,
         "- {Sprite: {picture: pic/0, collection: " + namesOf("pic", 300) + "}}"},
        // 270 kB each, as their PNGs may hold; 59 come to the bound.
        {"8192 rows, under 300 names", "0 0.1 0 51.2\n" + mask(8192, 1),
         "splash.yaml:2: with \"pic/59\", the descriptions of the scene's pictures take more than 16000000 "
         "bytes",
         16, 8192, "- {Sprite: {picture: pic/0, collection: " + namesOf("pic", 300) + "}}"},
    };
    for (const Case& taken : cases) {
        SCOPED_TRACE(taken.what);
        const content::FileReader files =
            picturesOf("pic", taken.pic, pngOfSize(taken.width, taken.height),
                       {{"scenes/splash.yaml", "- include: common/camera\n" + taken.objects}});
        const Bounded run = runBounded(
            [&] {
                Recorder recorder;
                Game game(recorder.host(), files, 1);
            },
            10, 200);
        EXPECT_EQ(run.stopped, "");
        if (taken.message.empty()) {
            EXPECT_EQ(run.fault, "");
        } else {
            EXPECT_THAT(run.fault, HasSubstr(taken.message));
        }
        EXPECT_LT(run.seconds, 5);
        EXPECT_LT(run.peakMegabytes, 100);
    }
}

// What a picture's record describes is kept while a scene shows it, and let go with the scene; the record
// itself stays, and is described again when a later scene shows the picture.
TEST(Content, APicturesDescriptionIsLetGoWithTheScene) {
    std::map<std::string, int> reads;
    const content::FileReader given =
        shippedContentWith({{"scenes/splash.yaml", "- include: common/camera\n- {Sprite: {picture: held}}"},
                            {"art/held.pic", "0 0.1 0 0.1 0 0.05 0 0.05\n#.\n##"},
                            {"art/held.png", pngOfSize(16, 16)}});
    Driver game([&](const std::string& path, std::size_t most) {
        ++reads[path];
        return given(path, most);
    });
    engine::Value name;
    name.kind = engine::Value::Kind::text;
    name.text = "held";
    const Picture& held = game.game().library().picture(name);
    EXPECT_THAT(held.mask, ElementsAre("#.", "##"));
    EXPECT_EQ(held.solidParts.size(), 1u);
    game.load("mainmenu");
    EXPECT_THAT(held.mask, IsEmpty());
    EXPECT_THAT(held.solidParts, IsEmpty());
    EXPECT_EQ(reads["art/held.pic"], 1);
    game.load("splash");
    EXPECT_EQ(&game.game().library().picture(name), &held);
    EXPECT_THAT(held.mask, ElementsAre("#.", "##"));
    EXPECT_EQ(reads["art/held.pic"], 2);
}

}  // namespace
}  // namespace timberkin
