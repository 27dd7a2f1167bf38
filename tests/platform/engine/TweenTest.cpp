/*
 * Checks the easing curves and the life of a tween: its start, timing, replacement, pausing,
 * looping and completion. In the fixture a director component issues commands that move, scale or
 * turn a separate box, and the completion step runs on the director, where it is counted. The
 * tests then step the game's clock and compare the box with values worked out by hand. A command
 * that names no time or speed takes one second.
 */
#include "tests/TestGame.h"

namespace timberkin {
namespace {

using testing::FloatNear;

// Issues tweens as a scene script would, and counts the step "done".
struct Director : Component {
    using Component::tween;

    int done = 0;
    std::function<void()> onDone;

    Director() {
        addStep("done", [this] {
            ++done;
            if (onDone) onDone();
        });
    }
};

class Tween : public testing::Test {
protected:
    void issue(const TweenCommand& command) { director.tween(box, command); }

    // Declared first, as the two references below are looked up in it.
    TestScene game{"- {name: box, at: [1, 2, 3]}\n- {name: director}"};
    Object& box = game.object("box");
    Director& director = game.object("director").add<Director>();
};

TEST(Ease, CurvesAreNumberedInOrderAndPassTheirKnownPoints) {
    // clang-format off
    const std::array<float, 33> atAQuarter{
        0.0625, 0.4375, 0.125,   0.0156, 0.5781, 0.0625,   0.0039, 0.6836, 0.0313,   0.001, 0.7627, 0.0156,
        0.0761, 0.3827, 0.1464,  0.0055, 0.8232, 0.0156,   0.0318, 0.6614, 0.067,    0.25,  0.8386,
        0.0273, 0.4727, 0.1172,  -0.0641, 0.8174, -0.0997, -0.0055, 0.9116, 0.012,   -0.1531};
    // clang-format on
    for (int number = 0; number < std::ssize(atAQuarter); ++number) {
        SCOPED_TRACE(number);
        const auto curve = static_cast<EaseCurve>(number);
        // The index is the curve's number, so inserting or reordering a curve fails here. The
        // first entry is 0.25 squared, 0.0625.
        EXPECT_NEAR(ease(curve, 0.25), atAQuarter[number], 2e-4);
        EXPECT_NEAR(ease(curve, 1e-5), 0, 0.01);
        EXPECT_NEAR(ease(curve, 1 - 1e-5), curve == EaseCurve::punch ? 0 : 1, 0.01);
    }
}

TEST_F(Tween, ChangesOnlyTheGivenAxesAndEndsOnTime) {
    // From x 1 to 5 at speed 2 takes 2 seconds, so x is 3 after one; z, which isn't given, stays
    // 3.
    issue(moveTo({5, 2}).atSpeed(2).linear().then("done"));
    issue(scaleTo({.x = 3}));
    game.wait(1);
    EXPECT_EQ(box.position3(), Vec3(3, 2, 3));
    EXPECT_EQ(box.scale(), Vec2(3, 1));
    game.wait(1 - kFrameTime);
    EXPECT_EQ(director.done, 0);
    game.frame();
    EXPECT_EQ(director.done, 1);
}

TEST_F(Tween, TakesItsStartWhenItsDelayEnds) {
    issue(moveTo({0, 0}).delayed(1).linear());
    game.wait(0.5);
    box.setPosition({8, 0});
    game.wait(1);
    // Half-way from (8, 0), 0.5 seconds into the run. A start taken when the command was issued
    // would give (0.5, 1).
    EXPECT_THAT(box.position(), IsAt(4, 0));
}

TEST_F(Tween, AnotherCommandReplacesItAndAnEqualOneIsIgnored) {
    const TweenCommand command = moveTo({3, 2}).over(2).linear().then("done");
    issue(command);
    game.wait(1);
    issue(command);
    game.wait(0.5);
    // The first run has gone on for 1.5 of its 2 seconds. A restart at x 2 would have reached only
    // 2.25.
    EXPECT_THAT(box.position(), IsAt(2.5, 2));

    box.pauseTweens();
    issue(command);
    game.wait(1);
    EXPECT_THAT(box.position(), IsAt(2.5, 2));

    issue(moveTo({0, 0}));
    game.wait(3);
    EXPECT_THAT(box.position(), IsAt(0, 0));
    EXPECT_EQ(director.done, 0);
}

TEST_F(Tween, IsGoneBeforeItsCompletionStepRuns) {
    const TweenCommand command = moveTo({0, 0}).then("done");
    // If the finished tween were still there, this equal command would be ignored and the count
    // would stop at 1.
    director.onDone = [&] { issue(command); };
    issue(command);
    game.wait(3);
    EXPECT_EQ(director.done, 3);
}

TEST_F(Tween, PauseFreezesOnlyWhatIsThereAndStopSkipsTheCompletion) {
    issue(moveTo({3, 2}).linear().then("done"));
    game.wait(0.25);
    box.pauseTweens();
    issue(scaleTo(2));
    game.wait(2);
    EXPECT_THAT(box.position(), IsAt(1.5, 2));
    EXPECT_THAT(box.scale(), IsAt(2, 2));

    box.resumeTweens();
    game.wait(0.25);
    box.stopTweens();
    game.wait(2);
    EXPECT_THAT(box.position(), IsAt(2, 2));
    EXPECT_EQ(director.done, 0);
}

TEST_F(Tween, LoopsWaitTheirDelayBeforeEveryCycle) {
    issue(scaleTo(2).delayed(0.5).linear().loop());
    issue(moveTo({3, 2}).delayed(0.5).linear().pingPong());
    struct Moment {
        double after;
        float scale, x;
    };
    // Each `after` counts from the row before, and a cycle is 0.5 seconds of delay and 1 of
    // motion. At 1.75 seconds in all, the loop has jumped back to scale 1 while the ping-pong
    // waits at x 3; at 2.25 they are a quarter into their next run, at 1.25 and 2.5.
    for (const auto [after, scale, x] :
         {Moment{0.5, 1, 1}, {0.75, 1.75, 2.5}, {0.5, 1, 3}, {0.5, 1.25, 2.5}, {1, 1, 1}}) {
        game.wait(after);
        EXPECT_FLOAT_EQ(box.scale().x, scale);
        EXPECT_FLOAT_EQ(box.position().x, x);
    }
}

TEST_F(Tween, TurnsGoTheShortWayRound) {
    struct Turn {
        float from, to, degrees;
    };
    // -500 is the same turn as -140, so that is the way taken. The end isn't wrapped: 300 turned
    // by 60 reads 360.
    for (const auto [from, to, degrees] :
         {Turn{0, -500, -140}, {300, 0, 60}, {0, 270, -90}, {0, -160, -160}}) {
        box.local().angles.z = from;
        issue(rotateTo({.z = to}).atSpeed(10).linear().then("done"));
        game.wait(std::abs(degrees) / 10);
        EXPECT_FLOAT_EQ(box.local().angles.z, from + degrees);
    }
    EXPECT_EQ(director.done, 4);
}

TEST_F(Tween, ADoorOpenedAboutXReadsBackCanonicallyAndShutsAgain) {
    const auto heightOfItsTop = [&] { return box.worldMatrix()[1].y; };
    issue(rotateTo({.x = 160}).linear());
    game.wait(1);
    EXPECT_EQ(box.angles(), Vec3(20, 180, 180));
    EXPECT_LT(heightOfItsTop(), -0.9);

    // The turn starts from the x of 20 read back above, with y and z still 180. The short way to
    // -180 is up by 160, so half-way x is 100 and the top's height is -cos(100), about 0.174;
    // going down instead would give -0.174.
    issue(rotateTo({.x = -180}).linear());
    game.wait(0.5);
    EXPECT_THAT(heightOfItsTop(), FloatNear(0.174, 1e-3));
    game.wait(0.5);
    EXPECT_EQ(box.angles(), Vec3(0));
}

}  // namespace
}  // namespace timberkin
