/*
 * Checks the closing scene: the right customer stands there as the trolley rolls in, and the three
 * buttons do their work once they can be pressed.
 */
#include "tests/TestGame.h"

namespace timberkin {
namespace {

void waitForTheButtons(TestGame& game) {
    game.load("scene15");
    ASSERT_TRUE(game.waitUntil([&] { return game.canPress("home"); }, 5));
}

TEST(Delivery, TheCustomerWhoOrderedWatchesTheTrolleyRollIn) {
    TestGame game;
    // Set before the load, since the customer is already in place in the checks right after it.
    TestGame::state().gender = 3;
    game.load("scene15");
    EXPECT_THAT(game.bursts(), ElementsAre("prtt1", "prtt2", "prtt3"));
    EXPECT_THAT(game.position("chracter3"), IsAt(3.75, -1.8079));
    EXPECT_GT(game.position("chracter1").x, kStage.highX);
    EXPECT_FALSE(game.onStage("cart") || game.onStage("replay"));

    game.wait(5);
    EXPECT_THAT(game.position("troly"), IsAt(-1.76, 0.27));
    EXPECT_THAT(game.position("replay"), IsAt(1.80325, -2.45));
}

TEST(Delivery, ReplayAndHomeLeave) {
    for (const auto& [button, scene] : {std::pair{"replay", "scene1"}, {"home", "mainmenu"}}) {
        // A new game for each button, because a tap leaves the scene.
        TestGame game;
        waitForTheButtons(game);
        game.wait(1);
        game.tap(button);
        EXPECT_THAT(game.heard(), Contains("click"));
        // The loading scene comes first; the real destination is held in the state's scene number.
        EXPECT_EQ(game.scene(), "scene20_Loading");
        EXPECT_EQ(TestGame::state().sceneNumber, scene);
    }
}

TEST(Delivery, RateOpensTheStorePageEveryTimeAndStays) {
    TestGame game;
    waitForTheButtons(game);
    game.wait(1);
    game.tap("rateus");
    game.wait(0.5);
    game.tap("rateus");
    // Only the end of the address is compared, and two matches are needed, one for each tap.
    const auto page = testing::EndsWith("/store/apps/details?id=com.Quorvel.Timberkin");
    EXPECT_THAT(game.urls(), ElementsAre(page, page));
    EXPECT_EQ(game.scene(), "scene15");
}

}  // namespace
}  // namespace timberkin
