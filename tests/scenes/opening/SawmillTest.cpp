/*
 * Works the sawmill scene by its buttons and checks what is seen and heard at set times. A pass
 * brings a log in on the moving belt, halts until on is tapped, saws, and halts again until off is
 * tapped. The first test makes three full passes up to the greeting; the second leaves by next
 * during the second pass. The waits follow the scene's timing, so changing one shifts the checks
 * after it.
 */
#include "tests/TestGame.h"

namespace timberkin {
namespace {

bool rollersTurn(TestGame& game) {
    const Vec3 before = game.object("t12").angles();
    game.wait(0.1);
    return game.object("t12").angles() != before;
}

TEST(Sawmill, ThreeLogsBecomePlanks) {
    TestGame game;
    game.load("scene4");

    for (int pass = 1; pass <= 3; ++pass) {
        SCOPED_TRACE(pass);
        game.wait(4);
        EXPECT_TRUE(game.onStage("log1") && game.position("log1").x < -3);
        EXPECT_TRUE(rollersTurn(game) && game.animating("belt") && game.playing("belts"));

        ASSERT_TRUE(game.waitUntil([&] { return game.canPress("on"); }));
        EXPECT_TRUE(game.shown("Arrow1") && game.shown("on") && game.shown("rlite") && !game.shown("glite"));
        EXPECT_FALSE(rollersTurn(game) || game.animating("belt") || game.playing("belts"));
        // False in pass 1, true in passes 2 and 3: one finished plank opens the way on.
        EXPECT_EQ(game.canPress("next"), pass > 1);

        game.tap("on");
        game.wait(1);
        game.tap("off");  // too soon
        EXPECT_TRUE(game.shown("off") && game.shown("glite") && !game.shown("rlite") &&
                    !game.shown("Arrow1"));
        EXPECT_TRUE(rollersTurn(game) && game.playing("macs") && game.emitting("macp"));
        // A turn of -160 degrees reads back as 200.
        EXPECT_NEAR(game.object("ned").angles().z, 360 - 160, 0.01);

        game.wait(3);
        EXPECT_TRUE(game.onStage("ph1") && game.position("ph1").x > 4);
        EXPECT_FALSE(game.playing("macs") || game.emitting("macp") || game.animating("blade"));

        ASSERT_TRUE(game.waitUntil([&] { return game.canPress("off"); }));
        EXPECT_THAT(game.heard(), Not(Contains("greet1")));
        game.tap("off");
    }

    game.wait(10);
    EXPECT_THAT(game.heard(), ElementsAre("greet1"));
    EXPECT_THAT(game.bursts(), Contains("prtt1"));
    EXPECT_NEAR(game.object("ned").angles().z, 0, 0.01);
    EXPECT_TRUE(game.canPress("next") && !game.canPress("on") && !game.animating("belt"));
}

TEST(Sawmill, NextStaysWithinReachFromTheFirstPlankOn) {
    TestGame game;
    game.state().choice = kSofa;
    game.load("scene4");
    game.wait(8.5);
    // Still the first pass, so this tap must do nothing and leave scene4 running for the taps
    // below.
    game.tap("next");
    game.tap("on");
    ASSERT_TRUE(game.waitUntil([&] { return game.shown("next"); }));

    // Leave in the middle of the second pass, with the camera at the far end.
    game.wait(5.5);
    game.tap("off");
    // False is the good result: the wait ran out without next ever ceasing to be pressable.
    EXPECT_FALSE(game.waitUntil([&] { return !game.canPress("next"); }, 4));
    game.tap("next");
    EXPECT_EQ(game.scene(), "scene20_Loading");
    EXPECT_EQ(game.state().sceneNumber, "scene17");
}

}  // namespace
}  // namespace timberkin
