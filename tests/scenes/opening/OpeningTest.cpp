/*
 * Plays from the menu through the four shared scenes five times in one game, whose state carries
 * over, so that each round ends in another cutting scene.
 */
#include "tests/TestGame.h"

namespace timberkin {
namespace {

TEST(Opening, EachPlayLeadsFromTheMenuToTheNextFurnituresCuttingScene) {
    TestGame game;
    for (const char* cuttingScene : {"scene5", "scene18", "scene17", "scene16", "scene19"}) {
        SCOPED_TRACE(cuttingScene);
        game.load("mainmenu");
        for (const char* scene : {"scene1", "scene2", "scene3", "scene4", cuttingScene}) {
            ASSERT_TRUE(playUntil(game, scene, 120)) << "stuck in " << game.scene();
        }
    }
}

}  // namespace
}  // namespace timberkin
