/*
 * Checks when the GameManager singleton comes into being, which values it starts with, and that it
 * survives a return to the menu. Both tests go through the real scenes, by tapping or with
 * playUntil, instead of setting the state by hand.
 */
#include "shell/GameManager.h"
#include "tests/TestGame.h"
#include "tools/player/CarefulPlayer.h"

namespace timberkin {
namespace {

TEST(SharedState, IsMadeByThePlayButtonWithItsFirstValues) {
    TestGame game;
    game.wait(4.5);
    ASSERT_EQ(game.scene(), "mainmenu");
    EXPECT_EQ(GameManager::instance, nullptr) << "the splash screen and the menu leave it alone";

    game.tap("play");
    // The tap alone is not enough: the state appears some frames later, so the pointer is watched
    // until it is set.
    ASSERT_TRUE(game.waitUntil([] { return GameManager::instance != nullptr; }));
    const GameManager& state = GameManager::Instance();
    EXPECT_EQ(&state, &GameManager::Instance());
    EXPECT_EQ(state.sceneNumber, "scene1");
    EXPECT_EQ(std::tie(state.counting, state.currentaddnumber, state.cl, state.check, state.check1),
              std::make_tuple(0, 0, 0, 0, 0));
    EXPECT_EQ(std::tie(state.choice, state.gender, state.up, state.down, state.middle),
              std::make_tuple(5, 1, 3, 3, 3));
    EXPECT_THAT(TestGame::flagsSet(), IsEmpty());
}

TEST(SharedState, OutlastsAReturnToTheMenu) {
    TestGame game;
    ASSERT_TRUE(playUntil(game, "scene3"));
    const GameManager& state = GameManager::Instance();
    EXPECT_EQ(std::tie(state.counting, state.choice, state.currentaddnumber), std::make_tuple(1, 1, 3));
    EXPECT_THAT(TestGame::flagsSet(), ElementsAre(40)) << "the card game leaves its last flag up";

    // The second run goes on from the first one's 1, 1 and 3 to 2, 2 and 6. A state made anew
    // would show the first run's numbers again.
    game.load("mainmenu");
    ASSERT_TRUE(playUntil(game, "scene3"));
    EXPECT_EQ(&state, &GameManager::Instance());
    EXPECT_EQ(std::tie(state.counting, state.choice, state.currentaddnumber), std::make_tuple(2, 2, 6));
    EXPECT_THAT(TestGame::flagsSet(), ElementsAre(40));
    EXPECT_TRUE(GameConstants::firstTimeCheck);
}

}  // namespace
}  // namespace timberkin
