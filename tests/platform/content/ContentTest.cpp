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

TEST(Content, AFaultNamesItsFileLineAndCause) {
    struct Fault {
        std::string secondLine, message;
    };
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
        {"- {AudioSource: {clip: nothing}}", "splash.yaml:2: there is no sound \"nothing\""},
        {"- {AudioSource: {clip: noise}}", "splash.yaml:2: content/sound/noise.ogg is not an Ogg"},
        {"- {TouchButton: {targetObject: nobody}}", "splash.yaml:2: there is no object \"nobody\""},
        {"- {LoadCp: {YourRawImage: stageCamera}}", "splash.yaml:2: \"stageCamera\" has no UiImage"},
        {"- {name: stageCamera}", "splash.yaml:2: there is another object named \"stageCamera\""},
        {"- include: nothing", "splash.yaml:2: there is no scene file content/scenes/nothing.yaml"},
        {"- include: common/next", "splash.yaml:2: content/scenes/common/next.yaml needs"},
        {"- include: loop", "loop.yaml:1: \"loop\" includes itself"},
        {"- &me {children: [*me]}", "splash.yaml:2: nested too deeply"},
    };
    for (const auto& [secondLine, message] : faults) {
        const Files files{{"scenes/splash.yaml", "- include: common/camera\n" + secondLine},
                          {"scenes/loop.yaml", "- include: loop"},
                          {"art/torn.pic", "0 1 0 1"},
                          {"art/torn.png", "\x89PNG and no more"},
                          {"art/inverted.pic", "0 1 0 1 0.8 0.2 0 1\n"},  // its solid part turned inside out
                          {"art/inverted.png", "\x89PNG IEND\xae\x42\x60\x82"},
                          {"sound/noise.ogg", "hiss"}};
        EXPECT_THAT([&] { TestGame game(files); }, testing::ThrowsMessage<ContentError>(HasSubstr(message)))
            << secondLine;
    }
}

// The board of the card game is solid inside its rounded, shaded edge, and its mask still follows.
TEST(Content, ABakedPictureKnowsItsSolidInside) {
    TestGame game;
    engine::Value name;
    name.kind = engine::Value::Kind::text;
    name.text = "cards/board";
    const Picture& board = game.game().library().picture(name);
    ASSERT_TRUE(board.solid);
    const Area& bounds = board.bounds;
    const Area& solid = *board.solid;
    EXPECT_GT(solid.lowX, bounds.lowX);
    EXPECT_LT(solid.highX, bounds.highX);
    EXPECT_GT(solid.lowY, bounds.lowY);
    EXPECT_LT(solid.highY, bounds.highY);
    EXPECT_GT(solid.size().x * solid.size().y, 0.5f * bounds.size().x * bounds.size().y);
    EXPECT_FALSE(board.mask.empty());
}

TEST(Content, AnEmptyOrMissingSceneIsAFaultAndNoBlankScreen) {
    EXPECT_THROW(TestGame(Files{{"scenes/splash.yaml", ""}}), ContentError);
    EXPECT_THROW(TestGame(Files{{"scenes/splash.yaml", "[]"}}), ContentError);
    EXPECT_THROW(TestGame(Files{{"scenes/index.yaml", "[nothing]"}}), ContentError);
}

}  // namespace
}  // namespace timberkin
