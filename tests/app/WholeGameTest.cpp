/*
 * Plays the game from start to finish, first carefully and then with rough hands. The careful test
 * builds the route it expects as it plays, then compares it with the scenes that the recorder saw
 * and with those that the registry says the game opens.
 */
#include <set>

#include "tests/TestGame.h"
#include "tools/player/RoughPlayer.h"

namespace timberkin {
namespace {

TEST(WholeGame, FivePlaysByReplayAndByHomeLeadIntoASixthOrder) {
    struct Play {
        std::string cutting, assembly, wayOut;
    };
    const std::vector<Play> plays{{"scene5", "scene7", "replay"},
                                  {"scene18", "scene6", "home"},
                                  {"scene17", "scene8", "replay"},
                                  {"scene16", "scene9", "home"},
                                  {"scene19", "scene10", "replay"}};
    TestGame game;
    std::vector<std::string> route{"splash", "mainmenu"};
    for (const auto& [cutting, assembly, wayOut] : plays) {
        ASSERT_TRUE(playUntil(game, "scene15")) << "stuck in " << game.scene();
        ASSERT_TRUE(game.waitUntil([&, button = wayOut] { return game.canPress(button); }));
        game.wait(2.5);
        game.tap(wayOut);
        route.insert(route.end(), {"scene1", "scene2", "scene3", "scene4", cutting, assembly, "scene11",
                                   "scene12", "scene14", "scene13", "scene15"});
        // Home passes through the main menu before the next play, and replay goes straight to
        // scene1. Two of the five plays go home, so the finished route has 2 + 5 * 11 + 2 + 1 = 60
        // scenes.
        if (wayOut == "home") route.emplace_back("mainmenu");
    }
    ASSERT_TRUE(playUntil(game, "scene1"));
    route.emplace_back("scene1");
    game.wait(4.5);
    EXPECT_TRUE(game.shown("item1")) << "a chair again";

    auto visited = game.recorder().take(Event::scene);
    // The route leaves the loading screen out, so every visit to it is dropped before the two are
    // compared.
    std::erase(visited, "scene20_Loading");
    EXPECT_EQ(visited, route);

    // The game says at start which scenes it opens, so that the list of scenes is checked against them.
    const Registry& registry = game.game().library().registry();
    std::set<std::string> opened = registry.scenesOpened();
    // Scenes named by place are kept apart from the others, so both sets are joined before the
    // route is looked up.
    for (const auto& [place, scene] : registry.scenesInPlace()) opened.insert(scene);
    EXPECT_TRUE(opened.contains("scene20_Loading"));
    for (const std::string& scene : route) {
        if (scene != "splash") {
            EXPECT_TRUE(opened.contains(scene)) << scene;
        }
    }
}

TEST(WholeGame, RoughHandsLeaveAPlayThatCanBeFinished) {
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        EXPECT_THAT(playRoughly(seed), IsEmpty()) << "play it again with: build/rough_hands " << seed;
    }
}

}  // namespace
}  // namespace timberkin
