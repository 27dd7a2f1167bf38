/*
 * Plays the furniture assembly scenes by simulated touch and checks what can be seen, heard and
 * pressed at each stage. A test first opens a piece, which sets the plan and loads its scene, then
 * plays forward to the row it is about and tries something there. Most expected places, areas,
 * hints and rewards are read from the plan, so the checks follow its rows from glue through parts
 * to the later phases. Sounds, bursts and log lines are emptied by reading, which is why tests
 * read them just before the moment they examine.
 */
#include <algorithm>
#include <cmath>

#include "scenes/assembly/AssemblyPlan.h"
#include "tests/TestGame.h"

namespace timberkin::assembly {
namespace {

class AssemblyTest : public testing::Test {
protected:
    // The choice is stored before the load because the scene looks at it: with another piece
    // chosen, nothing in it starts. The row helpers need this call first, as plan is null until
    // then.
    void open(Furniture piece) {
        plan = &planFor(piece);
        TestGame::state().choice = piece;
        game.load(std::string(plan->scene));
    }

    // The row of that work, counted from 0.
    const Row& rowOf(Work work, int index = 0) const {
        // The plan must hold such a job, since the result is used without a test for the end. The
        // second glue round, for example, is Work::glue with index 1.
        const auto jobs = plan->jobs();
        return std::ranges::find_if(jobs,
                                    [&](const Job& job) { return job.work == work && job.index == index; })
            ->row;
    }

    // Lets the careful player go on until a row of that work can be picked up, and forgets what he has done.
    const Row& playTo(Work work, int index = 0) {
        const Row& row = rowOf(work, index);
        // Stops as soon as the row is armed, so the player does not do that row himself. The bound
        // ends the loop when the row cannot arm any more, for instance because it is already done,
        // and the wait below then reports it.
        for (int moves = 0; moves < 1000 && !row.armed(); ++moves) makeCarefulMove(game);
        awaitTurnOf(row);
        game.heard();
        game.logged();
        return row;
    }

    // An armed row is not enough, as its object may not be pressable yet. ASSERT_TRUE leaves only
    // this function, so callers go on after a failure.
    void awaitTurnOf(const Row& row) {
        ASSERT_TRUE(game.waitUntil([&] { return row.armed() && game.canPress(row.object); }, 5))
            << row.object;
    }

    void drop(const Row& row) {
        awaitTurnOf(row);
        game.drag(row.object, row.area.centre());
    }

    // The finger is still down when this returns, so the turn is running and the caller has to
    // release.
    void holdInHole(const Row& turn) {
        game.grab("screw");
        game.carryTo(turn.area.centre());
    }

    // The seconds until that happens.
    double timeUntil(const std::function<bool()>& condition) {
        const double start = game.world().clock().time();
        game.waitUntil(condition);
        return game.world().clock().time() - start;
    }

    TestGame game;
    const Plan* plan = nullptr;
};

// Tolerance in seconds for measured durations: an expected 3 passes from 2.94 to 3.06.
constexpr double kAFewFrames = 0.06;

// One playthrough. The field turns is the number of step19 lines the log must hold at the end.
struct Build {
    const char* name;
    Furniture piece;
    bool partsBackwards;
    int turns;
};

class AssemblyOfEachPiece : public AssemblyTest, public testing::WithParamInterface<Build> {
protected:
    // Does a row by touch, and checks what every row must do.
    void work(Work work, const Row& row) {
        SCOPED_TRACE(concat(row.object, " with flag ", row.flag));
        EXPECT_FALSE(game.canPress("next"));
        awaitTurnOf(row);
        game.grab(row.object);
        EXPECT_TRUE(game.shown("Arrow"));
        EXPECT_THAT(game.position("Arrow"), IsAt(row.hint));
        game.heard();
        game.bursts();
        game.carryTo(row.area.centre());
        // A turn takes three seconds with the finger down and is lost on an early release, so the
        // hold lasts slightly longer.
        if (work == Work::turns) game.wait(3.1);
        game.release();

        EXPECT_FALSE(row.armed());
        EXPECT_FALSE(game.shown("Arrow"));
        // Other sounds may play along with the reward, so a superset is enough, while the burst
        // must be the only one.
        EXPECT_THAT(game.heard(),
                    IsSupersetOf({concat("task", row.reward.task), concat("greet", row.reward.greet)}));
        EXPECT_THAT(game.bursts(), ElementsAre(concat("pr", row.reward.burst)));
        // There is no wait after the release, so the object has to be on its snap point at once.
        if (work != Work::screws && work != Work::turns) {
            EXPECT_THAT(game.position(row.object), IsAt(row.snap));
        }
    }
};

TEST_P(AssemblyOfEachPiece, GoesByTouchFromTheGlueToTheNextScene) {
    const Build& build = GetParam();
    open(build.piece);
    for (const Row& round : plan->glue) work(Work::glue, round);
    auto parts = plan->parts;
    if (build.partsBackwards) std::ranges::reverse(parts);
    for (const Part& part : parts) work(Work::parts, part.row);
    for (const Phase& phase : plan->phases) {
        for (const Row& row : phase.rows) work(phase.work, row);
    }
    ASSERT_TRUE(game.waitUntil([&] { return game.canPress("next"); }, 5));
    game.wait(1.5);

    for (const Part& part : plan->parts) {
        SCOPED_TRACE(part.name());
        EXPECT_THAT(game.position(part.name()), IsAt(part.row.snap));
        EXPECT_THAT(game.object(part.name()).scale(), IsAt(1, 1));
        // Full turns count as upright: remainder maps 720 to 0 and 359.995 to -0.005, which is
        // within the tolerance.
        EXPECT_NEAR(std::remainder(game.object(part.name()).angles().z, 360), 0, 0.01);
        EXPECT_FALSE(game.canPress(part.name()));
    }
    for (const char* used : {"glue1", "screw2", "nail1", "nail2", "n1", "n2", "n3", "n4", "n5", "n6"}) {
        EXPECT_FALSE(game.shown(used)) << used;
    }
    EXPECT_THAT(game.position("screw"), IsAt(plan->screwdriverRest));
    EXPECT_THAT(game.position("next"), IsAt(plan->nextPlace));
    EXPECT_FALSE(game.playing("macs") || game.playing("h"));
    EXPECT_THAT(TestGame::flagsSet(), IsEmpty());

    // Kept in a variable because reading empties the log. Nothing has read it since the scene was
    // opened, so the counts cover the whole build.
    const auto lines = game.logged();
    EXPECT_EQ(std::ranges::count(lines, "comple"), 1);
    EXPECT_EQ(std::ranges::count(lines, "step19"), build.turns);

    game.tap("next");
    EXPECT_EQ(game.scene(), "scene20_Loading");
    EXPECT_EQ(TestGame::state().sceneNumber, "scene11");
}

INSTANTIATE_TEST_SUITE_P(Assembly, AssemblyOfEachPiece,
                         testing::Values(Build{"Chair", kChair, false, 2},
                                         Build{"ChairBackwards", kChair, true, 2},
                                         Build{"Table", kTable, true, 2}, Build{"Sofa", kSofa, false, 2},
                                         Build{"Bed", kBed, true, 2}, Build{"Cabinet", kCabinet, false, 6},
                                         Build{"CabinetBackwards", kCabinet, true, 6}),
                         [](const auto& test) { return test.param.name; });

TEST_F(AssemblyTest, StaysStillInThePlayOfAnotherPiece) {
    // Set by hand, because open() would load the scene that fits the choice.
    TestGame::state().choice = kBed;
    game.load("scene8");
    game.wait(5);
    EXPECT_FALSE(game.canPress("glue1"));
    EXPECT_THAT(game.position("chair"), IsAt(0, 0));
    EXPECT_THAT(TestGame::flagsSet(), IsEmpty());
}

TEST_F(AssemblyTest, AGlueRoundGrowsItsSpotAndArmsTheNextThreeSecondsLater) {
    open(kChair);
    const auto rounds = plan->rows(Work::glue);
    game.wait(1);
    game.logged();
    drop(rounds[0]);
    EXPECT_NEAR(timeUntil([&] { return rounds[1].armed(); }), 3, kAFewFrames);
    EXPECT_TRUE(game.shown("drop1"));
    EXPECT_THAT(game.object("drop1").scale(), IsAt(1, 1));
    EXPECT_THAT(game.object("drop2").scale(), IsAt(0, 0));
    EXPECT_THAT(game.logged(), ElementsAre("winw ar", "c1"));

    // The first spot is done with.
    game.drag("glue1", rounds[0].area.centre());
    // Flag 2 alone means that the second round is still waiting, so the glue dropped again on the
    // first spot did not count for it.
    EXPECT_THAT(TestGame::flagsSet(), ElementsAre(2));
}

TEST_F(AssemblyTest, AMissedDropUndoesThePress) {
    struct Miss {
        Work work;
        const char* shownWhileHeld;
        int orderAfter;
    };
    open(kSofa);
    // One game runs through all the misses, so they stand in order of play. A missed row stays
    // armed, and the careful player does it properly on the way to the next one.
    for (const Miss& miss :
         {Miss{Work::glue, "glue1", 5}, Miss{Work::parts, "Arrow", 5}, Miss{Work::screws, "nail1", 5},
          Miss{Work::nails, "Arrow", 20}, Miss{Work::hammering, "Arrow", 20}}) {
        const Row& row = playTo(miss.work);
        SCOPED_TRACE(row.object);
        const Vec2 home = game.position(row.object);
        game.grab(row.object);
        // Just past the right edge at mid height: if highX were 2, the drop would be at 2.01.
        game.carryTo({row.area.highX + 0.01f, row.area.centre().y});
        EXPECT_TRUE(game.shown(miss.shownWhileHeld));
        EXPECT_EQ(game.order(row.object), 100);

        game.release();
        EXPECT_THAT(game.position(row.object), IsAt(home));
        EXPECT_EQ(game.order(row.object), miss.orderAfter);
        EXPECT_FALSE(game.shown(miss.shownWhileHeld));
        EXPECT_TRUE(game.shown("glue"));
        EXPECT_TRUE(row.armed());
        EXPECT_THAT(game.heard(), ElementsAre("click"));
        EXPECT_THAT(game.logged(), ElementsAre("Arrow", "Arrowssss"));

        // For glue the finger holds glue1, but the object that pulses is glue.
        const Object& pulsing = game.object(miss.work == Work::glue ? "glue" : row.object);
        // A copy of the scale, so that the comparison after 0.2 seconds shows whether the pulse is
        // running again.
        const Vec2 size = pulsing.scale();
        game.wait(0.2);
        EXPECT_NE(pulsing.scale(), size);
    }
}

// The chair has the smallest areas, so it is the first to suffer when a tool's pivot is redrawn.
TEST_F(AssemblyTest, AToolTakenByItsMiddleIsAcceptedWhenTheFingerGoesToTheArrow) {
    constexpr Vec2 kToArrowTip{0, -0.36};
    constexpr int kMoves = 60;
    open(kChair);
    for (const Work work : {Work::glue, Work::turns, Work::hammering}) {
        for (int index = 0; index < 2; ++index) {
            const Row& row = playTo(work, index);
            const Object& seen = game.object(work == Work::glue ? "glue" : row.object);
            // Pressing the middle of the picture, not the object's position, brings the offset
            // between finger and tool into the test.
            const Vec2 middle = seen.position() + seen.find<Sprite>()->picture()->bounds.centre();
            game.press(middle);
            for (int move = 1; move <= kMoves; ++move) {
                // Equal steps that end exactly on the arrow's tip: move 30 of 60 is half way.
                // Without the cast the integer division would give 0 until the last move.
                game.move(glm::mix(middle, row.hint + kToArrowTip, static_cast<float>(move) / kMoves));
            }
            ASSERT_TRUE(game.waitUntil([&] { return !row.armed(); }, 4)) << row.object << ' ' << index;
            game.release();
        }
    }
}

TEST_F(AssemblyTest, ATurnThatIsGivenUpMustBeDoneAgainInFull) {
    open(kCabinet);
    const Row& turn = playTo(Work::turns, 1);

    // Let go at once, and then after most of the turn.
    for (const double seconds : {0.0, 2.5}) {
        holdInHole(turn);
        game.wait(seconds);
        EXPECT_TRUE(game.shown("screw2"));
        EXPECT_THAT(game.position("screw2"), IsAt(game.position("nail2")));
        game.release();
        // Longer than a whole turn, so one that went on by itself after the release would be
        // finished by now.
        game.wait(4);
        EXPECT_FALSE(game.playing("macs") || game.shown("screw2"));
        EXPECT_TRUE(game.shown("screw") && game.shown("nail2"));
        EXPECT_THAT(game.position("screw"), IsAt(3.33, 0.17));
        EXPECT_THAT(TestGame::flagsSet(), ElementsAre(18));
    }

    // A finger that slips off the hole but stays down does not stop it.
    holdInHole(turn);
    game.carryTo({2, -1});
    EXPECT_TRUE(game.playing("macs"));
    // The full time is due although 2.5 seconds were held before; had they been kept, this would
    // come to about 0.5.
    EXPECT_NEAR(timeUntil([&] { return !game.shown("nail2"); }), 3, kAFewFrames);
    EXPECT_FALSE(game.playing("macs"));
}

TEST_F(AssemblyTest, TheHammerDrivesOneNailAndCannotBeTakenMeanwhile) {
    open(kTable);
    drop(playTo(Work::hammering));
    game.wait(1);
    EXPECT_TRUE(game.playing("h") && game.animating("n3"));
    EXPECT_FALSE(game.canPress("hammer"));

    // Together with the second already waited, the hammer is back about 2.6 seconds after the
    // drop.
    EXPECT_NEAR(timeUntil([&] { return game.canPress("hammer"); }), 1.6, kAFewFrames);
    EXPECT_THAT(game.position("hammer"), IsAt(4.51, 1.18806));
    EXPECT_FALSE(game.playing("h") || game.shown("n3"));
    EXPECT_TRUE(game.shown("n4"));
}

TEST_F(AssemblyTest, TheChairNeedsAllTenPartsAfterTheCardGame) {
    TestGame::state().p40 = true;
    open(kChair);
    playTo(Work::parts);
    for (const Part& part : plan->parts) {
        // Leaves out a single part: without it n1 must not come on stage, even two seconds later.
        if (part.name() != "chair2nd") drop(part.row);
    }
    game.wait(2);
    EXPECT_FALSE(game.onStage("n1"));

    game.drag("chair2nd", {-1.5, 0.9});
    game.wait(2);
    EXPECT_THAT(TestGame::flagsSet(), ElementsAre(11));
}

// resting is the order that the held part must get from the sorting, against 100 while it is in
// the hand.
struct Grab {
    const char* name;
    Furniture piece;
    const char* placed;
    const char* held;
    Vec2 over;  // above the placed part, and outside the held one's area
    int resting;
};

class APartInTheHand : public AssemblyTest, public testing::WithParamInterface<Grab> {
protected:
    const Row& rowOfPart(std::string_view part) const {
        return std::ranges::find(plan->parts, part, &Part::name)->row;
    }
};

// The check after each placed part sorts the parts again, but not the one in the hand.
TEST_P(APartInTheHand, StaysAboveThePlacedOnesUntilItLands) {
    const Grab& grab = GetParam();
    open(grab.piece);
    playTo(Work::parts);
    drop(rowOfPart(grab.placed));
    game.grab(grab.held);
    game.carryTo(grab.over);
    // Gives the check time to run while the part is held. Were the part sorted now, its order
    // would fall from 100 to the resting one, 12 for the chair's leg.
    game.wait(0.6);
    EXPECT_EQ(game.order(grab.held), 100);

    game.carryTo(rowOfPart(grab.held).area.centre());
    game.release();
    game.wait(0.6);
    EXPECT_EQ(game.order(grab.held), grab.resting);
}

// Let go off its place, it is back in the tray, and the next check sorts it with the rest.
TEST_P(APartInTheHand, IsSortedWithTheRestOnceLetGo) {
    const Grab& grab = GetParam();
    open(grab.piece);
    playTo(Work::parts);
    // The part is let go before the other is placed, the reverse of the test above, so the check
    // meets it in the tray.
    game.grab(grab.held);
    game.carryTo(grab.over);
    game.release();
    drop(rowOfPart(grab.placed));
    game.wait(0.6);
    EXPECT_EQ(game.order(grab.held), grab.resting);
}

INSTANTIATE_TEST_SUITE_P(Assembly, APartInTheHand,
                         testing::Values(Grab{"ChairLeg", kChair, "cleg1", "cleg2", {-1.5, 0.05}, 12},
                                         Grab{"SofaSeat", kSofa, "cleg1", "chairtop", {-0.1, 0.6}, 11}),
                         [](const auto& test) { return test.param.name; });

TEST_F(AssemblyTest, TheBedsFrontIsAcceptedExactlyWhereItBelongs) {
    open(kBed);
    const Row& front = playTo(Work::parts, 1);
    // Aims at the snap point instead of the area's centre that drop() uses, so a snap point
    // outside the area would fail here.
    game.drag("chairf", front.snap);
    EXPECT_FALSE(front.armed());
}

}  // namespace
}  // namespace timberkin::assembly
