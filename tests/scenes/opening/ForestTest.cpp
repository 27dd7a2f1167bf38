/*
 * Plays the forest scene: two trees are felled with two cuts each, then two logs are loaded
 * through the truck's door, which opens and shuts for each log. The saw has two objects, one that
 * the finger carries and one that makes the cut by itself while the finger stays down. Tests that
 * are about a later step let the careful player get them there. The others follow the hints, let
 * go too early, wander off or leave a second finger on the screen.
 */
#include "tests/TestGame.h"

namespace timberkin {
namespace {

constexpr Vec2 kFirstCut{-1.8, -0.6};

// Lets the careful player play until that object can be pressed.
bool playUpTo(TestGame& game, Driver::Name name) {
    // The limit ends the loop if the game gets stuck; the result then tells the caller that the
    // object was not reached.
    for (int move = 0; move < 1000 && !game.canPress(name); ++move) makeCarefulMove(game);
    return game.canPress(name);
}

// How tall the door looks: 1 when it is shut, and negative when it hangs down.
float doorHeight(TestGame& game) {
    // The vertical part of the door's own up axis: it is 1 when the door stands, near 0 when it
    // lies flat and -1 when it is turned upside down.
    return game.object("dor").worldMatrix()[1].y;
}

TEST(Forest, FollowingTheArrowFellsBothTrees) {
    struct Cut {
        // Shown until the saw is picked up; from then on the common arrow points to the cut
        // instead.
        const char* stepHint;
        Vec2 start;
        Vec2 end;
        std::vector<std::string> praise;
        const char* burst;
    };
    // In the order in which the game asks for them: two cuts on each tree, the upper one first,
    // each running to the left.
    const std::vector<Cut> cuts{
        {"Arrow1", {-0.92, -0.41}, {-1.82, -0.41}, {"task2", "greet1"}, "pr4"},
        {"Arrow1", {-0.84, -2.37}, {-1.91, -2.37}, {"task1", "greet3"}, "pr5"},
        {"Arrow3", {5.41, -0.3872}, {4.23, -0.3872}, {"task2", "greet6"}, "pr6"},
        {"Arrow3", {5.5637, -2.2813}, {4.144, -2.2813}, {"task3", "greet7"}, "pr7"},
    };
    constexpr Vec2 kArrowTip{0, -0.45};
    TestGame game;
    game.load("scene3");

    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.burst);
        ASSERT_TRUE(game.waitUntil([&] { return game.canPress("mac"); }));
        EXPECT_TRUE(game.shown(cut.stepHint));

        game.grab("mac");
        EXPECT_TRUE(game.shown("Arrow") && !game.shown(cut.stepHint));
        EXPECT_TRUE(game.playing("macs") && game.animating("bar"));

        game.carryTo(game.position("Arrow") + kArrowTip);
        EXPECT_TRUE(game.shown("mac2") && !game.shown("mac") && !game.shown("Arrow"));
        EXPECT_THAT(game.position("mac2"), IsAt(cut.start));
        // At 3 s the saw is still at work, and within the next 0.2 s it has arrived, which pins
        // the length of a cut between the two.
        game.wait(3);
        EXPECT_TRUE(game.emitting("macp"));

        // Reading the sounds empties the list, so the comparison below sees only those from the
        // end of the cut.
        game.heard();
        game.wait(0.2);
        EXPECT_THAT(game.position("mac2"), IsAt(cut.end));
        EXPECT_EQ(game.heard(), cut.praise);
        EXPECT_THAT(game.bursts(), Contains(cut.burst));
        EXPECT_TRUE(game.shown("mac") && !game.shown("mac2"));
        EXPECT_FALSE(game.playing("macs") || game.emitting("macp") || game.canPress("mac"));
        // The finger stays down until here, so the saw has gone back by itself. It can be pressed
        // again only when the next step begins, which the wait at the top of the loop allows for.
        game.release();
    }

    ASSERT_TRUE(game.waitUntil([&] { return game.canPress("dor"); }));
    // Angles are read from 0 to 360, so a fall of 80 degrees to the right reads as 280.
    EXPECT_NEAR(game.object("log1").angles().z, 360 - 80, 0.01);
    EXPECT_NEAR(game.object("log2").angles().z, 360 - 80, 0.01);
    EXPECT_THAT(game.position("t1"), IsAt(0.64946, -3.4432));
    EXPECT_THAT(game.position("t2"), IsAt(6.42993, -3.4432));
}

TEST(Forest, AnAbandonedCutStartsAgainFromItsBeginning) {
    TestGame game;
    game.load("scene3");
    ASSERT_TRUE(playUpTo(game, "mac"));

    // Let go before the saw has bitten, and when it is nearly through.
    for (const double held : {0.05, 2.9}) {
        SCOPED_TRACE(held);
        game.grab("mac");
        game.carryTo(kFirstCut);
        game.wait(held);
        game.release();
        // Longer than a whole cut, so one that was still running would have ended by now and
        // changed the flags checked below.
        game.wait(4);

        EXPECT_THAT(game.position("mac"), IsAt(1.96, -2.02));
        EXPECT_THAT(game.position("mac2"), IsAt(-0.92, -0.41));
        EXPECT_TRUE(game.shown("mac") && game.shown("Arrow1") && !game.shown("mac2"));
        EXPECT_FALSE(game.playing("macs") || game.emitting("macp") || game.animating("bar"));
        EXPECT_THAT(game.flagsSet(), ElementsAre(1));
    }
}

TEST(Forest, AWanderingFingerNeitherStopsNorRestartsACut) {
    TestGame game;
    game.load("scene3");
    ASSERT_TRUE(playUpTo(game, "mac"));

    game.grab("mac");
    // Four stays of 0.8 s make 3.2 s, enough for one cut only if the time away counts too. A
    // restart on the second visit would leave just 1.6 s.
    for (const Vec2 place : {kFirstCut, Vec2{3, 2}, kFirstCut, Vec2{3, 2}}) {
        game.carryTo(place);
        game.wait(0.8);
    }
    EXPECT_THAT(game.logged(), Contains("call2"));
}

TEST(Forest, BothLogsGoThroughTheOpenDoorAndRideAway) {
    TestGame game;
    game.load("scene3");

    for (const int number : {1, 2}) {
        SCOPED_TRACE(number);
        const std::string log = concat("log", number);
        const std::string loaded = concat("logo", number);
        // Gives Arrow5 for the first log and Arrow6 for the second.
        const std::string hint = concat("Arrow", 4 + number);
        ASSERT_TRUE(playUpTo(game, "dor"));
        EXPECT_TRUE(game.shown(hint));
        EXPECT_NEAR(game.position(hint).x, game.position("dor").x, 0.01);
        EXPECT_NEAR(doorHeight(game), 1, 0.01);
        EXPECT_FALSE(game.canPress(log));

        game.tap("dor");
        EXPECT_FALSE(game.canPress("dor") || game.shown(hint));
        game.wait(2.1);
        EXPECT_LT(doorHeight(game), -0.9);

        // Lifted and let go, the log only shows where it belongs.
        const Vec2 home = game.position(log);
        game.grab(log);
        game.carryTo(home + Vec2{0, 1});
        EXPECT_EQ(game.alpha(loaded), 0.5);
        game.release();
        EXPECT_THAT(game.position(log), IsAt(home));
        EXPECT_FALSE(game.shown(loaded));

        // Taken by its middle and brought over its twin, it is loaded.
        game.press(game.object(log).get<BoxCollider>().bounds().centre());
        // The finger holds the log by its middle, so it is the finger, not the log's own position,
        // that lands on the twin.
        game.move(game.position(loaded));
        game.release();
        EXPECT_EQ(game.alpha(loaded), 1);
        EXPECT_FALSE(game.shown(log));
        EXPECT_THAT(game.heard(), IsSupersetOf({concat("task", number), concat("greet", number)}));
    }

    EXPECT_FALSE(game.canPress("next"));
    game.wait(6);
    EXPECT_NEAR(doorHeight(game), 1, 0.01);
    EXPECT_FALSE(game.onStage("truck") || game.onStage("dor") || game.onStage("logo1") ||
                 game.onStage("logo2"));

    game.tap("next");
    EXPECT_EQ(game.state().sceneNumber, "scene4");
    EXPECT_THAT(game.flagsSet(), IsEmpty());
}

TEST(Forest, AFingerLeftOverFromOpeningTheDoorCannotKeepItFromShutting) {
    constexpr int kStray = 1;
    TestGame game;
    game.load("scene3");
    ASSERT_TRUE(playUpTo(game, "dor"));
    const Vec2 door = game.position("dor");
    // This finger opens the door and then stays down elsewhere, while the careful player goes on
    // with another.
    game.press(door, kStray);
    game.move({4, 2}, kStray);
    game.wait(0.2);

    ASSERT_TRUE(playUpTo(game, "log1"));
    makeCarefulMove(game);
    // Brought back over the door and lifted there after the log has been moved, when a late
    // release could be taken for another tap.
    game.move(door, kStray);
    game.wait(0.1);
    game.release(kStray);

    // The second log's hint belongs to a shut door that waits to be opened, so its appearance
    // shows that the door did close.
    EXPECT_TRUE(game.waitUntil([&] { return game.shown("Arrow6"); }));
}

}  // namespace
}  // namespace timberkin
