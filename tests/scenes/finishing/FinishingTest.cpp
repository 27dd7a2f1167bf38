/*
 * Plays a piece through tidying, painting, the bucket, decorating and delivery, and checks that
 * what arrives is what the player made. A snapshot of the visible layers and decorations is taken
 * just before the piece is loaded and compared with one taken in the last scene.
 */
#include "scenes/finishing/Decorating.h"
#include "tests/TestGame.h"

namespace timberkin {
namespace {

// The layers and decorations that can be seen, of any piece, each with its place relative to the root.
std::map<std::string, Vec2> look(TestGame& game, std::string_view root) {
    std::map<std::string, Vec2> seen;
    const auto note = [&](std::string_view name) {
        if (game.shown(name) && game.onStage(name))
            seen.emplace(name, game.position(name) - game.position(root));
    };
    // Goes through the plans of all pieces, so a stray layer of another piece would enter the map
    // and upset the counts below.
    for (const DecorPlan& plan : kDecorPlans) {
        for (const Decoration& decoration : plan.decorations) note(decoration.name);
        for (const Coat& coat : kCoats) {
            for (const int colour : {1, 2, 3}) note(plan.piece.layer(coat, colour));
        }
    }
    return seen;
}

class Finishing : public testing::TestWithParam<Furniture> {};

TEST_P(Finishing, ThePieceThatThePlayerPaintedAndDecoratedIsTheOneDelivered) {
    TestGame game;
    TestGame::state().choice = GetParam();
    const DecorPlan& plan = *ordered(kDecorPlans);
    game.load("scene11");
    for (const char* scene : {"scene12", "scene14", "scene13"})
        ASSERT_TRUE(playUntil(game, scene, 120)) << scene;

    // Stops as soon as the finished group's own hint appears, while the piece is still whole and
    // on stage; the limit of 100 moves keeps a stuck game from looping for ever.
    for (int move = 0; move < 100 && !game.shown("Arrow1"); ++move) makeCarefulMove(game);
    const auto decorated = look(game, plan.piece.root);
    EXPECT_EQ(decorated.size(), kCoats.size() + plan.decorations.size());
    // The careful player picks green, purple and red, in that order.
    for (const char* layer : {"_foot_cl1", "_mid_cl2", "_head_cl3"}) {
        EXPECT_TRUE(decorated.contains(concat(plan.piece.name, layer))) << layer;
    }

    ASSERT_TRUE(playUntil(game, "scene15", 20));
    game.wait(3);
    const auto delivered = look(game, plan.piece.root);
    // With equal sizes, finding each decorated entry among the delivered ones proves that nothing
    // was added either.
    ASSERT_EQ(delivered.size(), decorated.size());
    for (const auto& [name, place] : decorated)
        EXPECT_THAT(delivered, Contains(testing::Pair(name, IsAt(place))));
    EXPECT_THAT(TestGame::flagsSet(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryPiece, Finishing, testing::Values(kChair, kTable, kSofa, kBed, kCabinet));

}  // namespace
}  // namespace timberkin
