/*
 * Plays the scene in which the piece is sanded and then painted part by part. Work is counted in
 * frames during which the tool is over the right area, so the helpers hold the finger for an exact
 * number of frames and then wait for the pots or the can to be ready. Every round has the same
 * order: pick a pot, then rub with the can that it brings.
 */
#include "scenes/finishing/Painting.h"
#include "tests/TestGame.h"

namespace timberkin {
namespace {

constexpr Vec2 kToolPlace{-1.12, -2.59};
constexpr Vec2 kOnTheSeat{-1.1, 0};  // inside all of the chair's rubbing areas
constexpr Vec2 kBesideThePiece{2, 0};

class Painting : public testing::Test {
protected:
    void start(Furniture piece) {
        TestGame::state().choice = piece;
        game.load("scene12");
    }

    // Carrying to the same point again lets a frame pass with the finger at rest, so the count is
    // the number of frames worked.
    void holdAt(Vec2 point, int frames) {
        for (int frame = 0; frame < frames; ++frame) game.carryTo(point);
    }

    // Rubs where the hint arrow points, and waits for the pots.
    void followTheHint(const std::string& tool) {
        game.grab(tool);
        const Vec2 tip = game.position("Arrow") - Vec2(0, 0.36);
        // Twenty frames of 0.05 each finish the job, and the next one sets off what follows; hence
        // 21.
        holdAt(tip, 21);
        game.release();
        game.wait(1.1);
    }

    void pick(std::string_view pot) {
        game.tap(pot);
        game.wait(1.6);
    }

    TestGame game;
};

TEST_F(Painting, SandingCountsFramesOverThePieceAndSurvivesInterruptions) {
    start(kChair);
    game.grab("spaper");
    holdAt(kOnTheSeat, 8);
    EXPECT_TRUE(game.playing("show"));
    holdAt(kBesideThePiece, 30);
    EXPECT_FALSE(game.playing("show"));
    holdAt(kOnTheSeat, 2);
    game.release();
    EXPECT_FALSE(game.playing("show"));
    EXPECT_FALSE(game.shown("Arrow"));
    EXPECT_THAT(game.position("spaper"), IsAt(kToolPlace));
    // 8 frames and then 2 over the seat make 10, and 10 x 0.05 is half; the 30 frames beside the
    // piece add nothing.
    EXPECT_NEAR(game.alpha("chair"), 0.5, 1e-4);
    EXPECT_NEAR(game.alpha("chair1"), 0.5, 1e-4);
    EXPECT_FALSE(game.canPress("green"));

    game.grab("spaper");
    // Brings the total to 20 frames, at which the praise is still to come; the single frame after
    // it brings the sound.
    holdAt(kOnTheSeat, 10);
    EXPECT_THAT(game.heard(), Not(Contains("task1")));
    game.frame();
    EXPECT_THAT(game.heard(), ElementsAre("task1", "greet1"));
    EXPECT_FALSE(game.playing("show"));

    game.release();
    game.wait(1.1);
    EXPECT_THAT(game.position("spaper"), IsAt(3.95, 2));
    EXPECT_FALSE(game.canPress("spaper"));
    EXPECT_TRUE(game.canPress("green"));
}

TEST_F(Painting, ACanPaintsOnlyOverItsOwnPartAndServesAgainForTheSameColour) {
    start(kChair);
    followTheHint("spaper");
    pick("purple");
    EXPECT_FALSE(game.canPress("red"));
    game.grab("paint2");
    holdAt({-1.1, 1.5}, 30);  // the chair's back, where the table has its legs
    EXPECT_EQ(game.alpha("chair_foot_cl2"), 0);
    holdAt(kOnTheSeat, 5);
    game.release();
    // 5 frames x 0.05; the 30 frames over the back have left no paint.
    EXPECT_NEAR(game.alpha("chair_foot_cl2"), 0.25, 1e-4);
    EXPECT_THAT(game.position("paint2"), IsAt(kToolPlace));
    followTheHint("paint2");
    EXPECT_FALSE(game.onStage("paint2"));
    EXPECT_FALSE(game.shown("chair_mid_cl2"));

    // The same pot now serves the next part, while the foot keeps its paint.
    pick("purple");
    followTheHint("paint2");
    EXPECT_GE(game.alpha("chair_foot_cl2"), 1);
    EXPECT_GE(game.alpha("chair_mid_cl2"), 1);
    EXPECT_FALSE(game.shown("chair_head_cl2"));
}

TEST_F(Painting, AFingerLeftOnASecondPotDoesNotChangeThePick) {
    start(kChair);
    followTheHint("spaper");
    // The second finger goes down on red before green is tapped and comes up after it, so neither
    // its press nor its release may replace green.
    game.press(game.position("red"), 1);
    pick("green");
    game.release(1);
    game.wait(2);
    EXPECT_EQ(TestGame::state().down, 1);
    EXPECT_FALSE(game.onStage("paint3"));
    followTheHint("paint1");
    EXPECT_TRUE(game.shown("chair_foot_cl1"));
}

TEST_F(Painting, FollowingTheHintsPaintsEveryPieceAndNoOtherIsInView) {
    for (const Furniture choice : {kChair, kTable, kSofa, kBed, kCabinet}) {
        start(choice);
        const Piece& piece = *ordered(kPieces);
        SCOPED_TRACE(piece.name);
        followTheHint("spaper");
        EXPECT_FALSE(game.shown(piece.name));

        for (int round = 0; round < 3; ++round) {
            // Takes each colour once per piece, starting at a different one as the choice changes:
            // for a choice of 1 the rounds give 2, 3, 1.
            const int colour = (choice + round) % 3 + 1;
            pick(kPots[colour - 1]);
            followTheHint(concat("paint", colour));
            // Each coat names the state member that holds its colour, so this shows that the round
            // has written to its own part.
            EXPECT_EQ(TestGame::state().*kCoats[round].colour, colour);
            EXPECT_GE(game.alpha(piece.layer(kCoats[round], colour)), 1);
            EXPECT_TRUE(game.onStage(piece.layer(kCoats[round], colour)));
        }
        for (const Piece& other : kPieces) {
            // Comparing addresses works because the ordered piece is a reference into this same
            // table.
            EXPECT_EQ(game.onStage(concat(other.name, 1)), &other == &piece) << other.name;
        }
        game.wait(2);
        EXPECT_FALSE(game.canPress("green"));
        EXPECT_THAT(game.position("next"), IsAt(3.9515, -2.3725));
        EXPECT_THAT(TestGame::flagsSet(), IsEmpty());
    }
}

}  // namespace
}  // namespace timberkin
