/*
 * Plays the scene in which nine tools are hung on their outlines. Nothing can be moved until the
 * banner has passed, so most tests wait for that first. The helper drags a tool to the outline
 * with the same number, and the tests check both a wrong outline and the right one before they
 * fill the board.
 */
#include "scenes/finishing/drag11.h"
#include "tests/TestGame.h"

namespace timberkin {
namespace {

class Tidy : public testing::Test {
protected:
    Tidy() { game.load("scene11"); }

    void waitForTheBannerToPass() { game.wait(7.2); }
    void hangUp(int tool) { game.drag(concat("item", tool), game.position(concat("it", tool))); }

    TestGame game;
};

TEST_F(Tidy, TheToolsWaitUntilTheBannerHasPassed) {
    EXPECT_FALSE(game.onStage("txt"));
    game.wait(4);
    EXPECT_THAT(game.position("txt"), IsAt(-0.13, 0.26));

    game.wait(2.7);
    // At 6.7 s the banner still holds the tools back, so this drag must leave no sound and no
    // outline.
    hangUp(1);
    EXPECT_THAT(game.heard(), IsEmpty());
    EXPECT_FALSE(game.shown("it1"));

    game.wait(0.5);
    EXPECT_FALSE(game.onStage("txt"));
    for (const TidyRow& row : kTidyRows) {
        EXPECT_TRUE(game.canPress(row.item)) << row.item;
        // A tool that started inside its own target area could count as hung up without being
        // carried there.
        EXPECT_FALSE(row.area.contains(game.position(row.item))) << row.item;
    }
}

TEST_F(Tidy, AToolLetGoOnAnotherOutlineGoesHome) {
    waitForTheBannerToPass();
    const Vec2 home = game.position("item3");

    game.grab("item3");
    game.carryTo(game.position("it5"));
    // While a tool is carried its own outline shows faintly, even with the finger over another
    // one.
    EXPECT_FLOAT_EQ(game.alpha("it3"), 0.3);
    EXPECT_EQ(game.order("item3"), 100);

    game.release();
    EXPECT_THAT(game.position("item3"), IsAt(home));
    EXPECT_EQ(game.order("item3"), 5);
    EXPECT_FALSE(game.shown("it3"));
    EXPECT_THAT(game.heard(), ElementsAre("click"));
}

TEST_F(Tidy, AToolIsTakenFromTheFingerAsItReachesItsOutline) {
    waitForTheBannerToPass();
    game.grab("item9");
    game.carryTo(game.position("it9"));
    // Heard while the finger is still down, so it is the arrival that counts and not the release.
    EXPECT_THAT(game.heard(), ElementsAre("click", "task3", "greet1"));
    EXPECT_THAT(game.bursts(), ElementsAre("pr1"));
    EXPECT_THAT(game.position("pr1"), IsAt(game.position("it9")));

    game.release();
    EXPECT_EQ(game.alpha("it9"), 1);
    EXPECT_FALSE(game.shown("item9"));
    EXPECT_FALSE(game.canPress("item9"));
}

TEST_F(Tidy, AFullBoardIsCelebratedOnceAndLeadsToThePainting) {
    waitForTheBannerToPass();
    for (const int tool : {7, 2, 9, 4, 1, 8, 5}) hangUp(tool);
    game.wait(1);
    EXPECT_FALSE(game.shown("next"));

    // The last two within 0.1 s of each other.
    game.bursts();
    hangUp(3);
    hangUp(6);
    game.wait(2);
    // Both tools get their own burst, but the burst for the full board comes only once.
    EXPECT_THAT(game.bursts(), ElementsAre("pr3", "pr6", "prtt1"));
    EXPECT_THAT(game.flagsSet(), IsEmpty());

    game.tap("next");
    EXPECT_EQ(game.state().sceneNumber, "scene12");
}

TEST_F(Tidy, ACarefulPlayerGetsThrough) {
    EXPECT_TRUE(playUntil(game, "scene20_Loading", 20));
}

}  // namespace
}  // namespace timberkin
