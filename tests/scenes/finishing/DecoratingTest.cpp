/*
 * Plays the scene in which the ordered piece is decorated and then sent off on a trolley. The
 * fixture stores the choice, loads the scene and hands back the matching plan; its helpers then
 * carry each decoration to the hint arrow in the plan's order. The tests cover a miss and a hit
 * for one decoration, the same for the finished group, and a full run for five pieces. Game state
 * is shared through TestGame's statics, so the choice has to be set before the scene is loaded.
 */
#include "scenes/finishing/Decorating.h"
#include "tests/TestGame.h"

namespace timberkin {
namespace {

constexpr Vec2 kPinBoard{-2.7704, 1.13905};
constexpr Vec2 kNowhere{4.5, 2.5};

class Decorating : public testing::Test {
protected:
    const DecorPlan& start(Furniture piece) {
        TestGame::state().choice = piece;
        game.load("scene13");
        return *ordered(kDecorPlans);
    }

    // A failed ASSERT leaves only this helper, not the test that called it, so a step after a
    // timeout still runs and may fail as well.
    void waitFor(std::string_view name) {
        ASSERT_TRUE(game.waitUntil([&] { return game.canPress(name); }, 5)) << name;
    }

    // Carries it to where the hint arrow points.
    void followTheHint(std::string_view name) {
        waitFor(name);
        game.grab(name);
        // The arrow is read after the grab, and 0.36 is taken off its height because the tip, not
        // the arrow's own position, marks the target.
        game.carryTo(game.position("Arrow") - Vec2(0, 0.36));
        game.release();
    }

    void decorate(const DecorPlan& plan) {
        for (const Decoration& decoration : plan.decorations) followTheHint(decoration.name);
    }

    TestGame game;
};

TEST_F(Decorating, ADecorationGoesBackAfterAMissAndIsTakenTheMomentItIsOverItsPlace) {
    start(kSofa);
    game.wait(1.1);
    EXPECT_FALSE(game.onStage("so2"));
    game.drag("so1", kNowhere);
    EXPECT_THAT(game.position("so1"), IsAt(kPinBoard));
    EXPECT_FALSE(game.shown("Arrow"));
    game.wait(1);
    EXPECT_LT(game.object("so1").scale().x, 0.8f);

    game.heard();
    game.grab("so1");
    game.carryTo({3, -1});
    // The finger has gone on to (3, -1) and is still down, yet the decoration sits at its own
    // place: it was taken on the way, without a release.
    EXPECT_THAT(game.position("so1"), IsAt(1.09448, -1.9037));
    EXPECT_THAT(game.heard(), ElementsAre("click", "task1", "greet1"));
    game.release();
    game.wait(1.1);
    EXPECT_FLOAT_EQ(game.object("so1").scale().x, 1);
    EXPECT_FALSE(game.canPress("so1"));
    EXPECT_THAT(game.position("so2"), IsAt(kPinBoard));
}

TEST_F(Decorating, TheGroupWaitsForTheTrolleyMovesAsOneAndGoesBackAfterAMiss) {
    decorate(start(kChair));
    game.wait(2);
    EXPECT_FALSE(game.canPress("ch2"));
    waitFor("ch2");
    EXPECT_THAT(game.position("troly"), IsAt(-2.14, -1.61));
    EXPECT_GT(game.order("cart"), game.order("ch1"));
    // Kept to show at the end that a miss does not set the trolley rolling.
    const Vec3 wheel = game.object("tire1").angles();

    // By the bow, which has kept its collider from its own turn.
    const Vec2 bow = game.position("ch3");
    game.press(bow);
    game.move(bow + Vec2(1, 1));
    // The chair moves by the finger's own offset, not to the finger: from (1.9, -0.73), a move of
    // (1, 1) gives (2.9, 0.27).
    EXPECT_THAT(game.position("chair"), IsAt(2.9, 0.27));
    EXPECT_THAT(game.position("ch3"), IsAt(bow + Vec2(1, 1)));
    EXPECT_LT(game.order("cart"), game.order("chair"));
    EXPECT_FALSE(game.shown("Arrow1"));

    game.release();
    EXPECT_THAT(game.position("chair"), IsAt(1.9, -0.73));
    EXPECT_TRUE(game.shown("Arrow1"));
    EXPECT_EQ(game.object("tire1").angles(), wheel);
}

TEST_F(Decorating, FollowingTheHintsLoadsEveryPieceAndTheTrolleyTakesItWhollyOffStage) {
    for (const Furniture choice : {kChair, kTable, kSofa, kBed, kCabinet}) {
        const DecorPlan& plan = start(choice);
        SCOPED_TRACE(plan.piece.name);
        decorate(plan);
        followTheHint(plan.piece.root);
        EXPECT_FALSE(game.shown("Arrow") || game.shown("Arrow1"));
        game.wait(3.3);

        EXPECT_FALSE(game.onStage("cart"));
        for (const Coat& coat : kCoats) EXPECT_FALSE(game.onStage(plan.piece.pickedLayer(coat)));
        for (const Decoration& decoration : plan.decorations) EXPECT_FALSE(game.onStage(decoration.name));
        EXPECT_TRUE(game.canPress("next"));
        EXPECT_THAT(TestGame::flagsSet(), IsEmpty());
    }
}

}  // namespace
}  // namespace timberkin
