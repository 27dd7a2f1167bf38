/*
 * Plays the cutting scenes by dragging the saw or the machine onto planks, and checks the whole
 * course of a cut: reward, running effects, the way round the marks and the return home. Bench
 * loads the scene of one plan and turns what is showing or running into lists of names that tests
 * can compare whole. Planks are armed one at a time in order, so a test of a later plank first
 * saws the earlier ones. After the last plank the sheet is pulled away, and the button to the next
 * scene can be used.
 */
#include "scenes/cutting/CuttingPlan.h"
#include "tests/TestGame.h"

namespace timberkin {
namespace {

using Names = std::vector<std::string>;

// A game in one of the cutting scenes.
class Bench : public TestGame {
public:
    // Only a reference to the plan is kept, so the plan has to outlive the bench.
    explicit Bench(const CuttingPlan& plan) : plan_(plan) { load(plan.scene); }

    // Saws every plank before that group's.
    void sawUpTo(int group) {
        // Counts from plank 1, so the scene must be freshly loaded. sawUpTo(7) does planks 1 to 6,
        // and sawUpTo(1) does none.
        for (int done = 1; done < group; ++done) {
            drag("saw", plan_.plank(done).snap);
            // A cut takes a second for each mark, and 0.6 more sees the tool home: 5.6 seconds for
            // 5 marks. Nothing can be pressed before that, so a shorter wait would lose the next
            // drag.
            wait(plan_.plank(done).marks + 0.6);
        }
        heard();
        bursts();
    }
    // One past the last group, because sawUpTo() stops before the group it is given.
    void sawEverything() { sawUpTo(plan_.groups() + 1); }

    Names arrows() {
        Names showing{"Arrow", "Arrow1", "Arrow2", "Arrow3"};
        // Filtering a fixed list keeps its order, so callers can compare with ElementsAre.
        std::erase_if(showing, [&](const auto& arrow) { return !shown(arrow); });
        return showing;
    }

    // The tools' sounds, dust and animations that are running.
    Names running() {
        // The order is fixed as sounds, dust, animations, and expected lists have to follow it.
        Names names;
        for (const char* sound : {"saws", "macsound", "macsounds"}) {
            if (playing(sound)) names.emplace_back(sound);
        }
        for (const char* dust : {"macp", "macp1"}) {
            if (emitting(dust)) names.emplace_back(dust);
        }
        for (const char* part : {"saw", "rot"}) {
            if (animating(part)) names.emplace_back(part);
        }
        return names;
    }

    std::vector<int> machineOrders() { return {order("rot"), order("mac"), order("br")}; }

private:
    const CuttingPlan& plan_;
};

// Drops a tool on the armed plank and watches it go round, a mark a second, and home.
void expectCut(Bench& game, const CuttingPlan::Plank& plank, const std::string& tool) {
    SCOPED_TRACE(plank.sprite() + " with " + tool);
    const bool withSaw = tool == "saw";
    game.grab(tool);
    game.carryTo(plank.drop.centre());
    const Reward reward = withSaw ? plank.sawReward : plank.machineReward;
    // The cut starts when the tool reaches the area, not when the finger lifts, so reward and
    // effects are checked before release().
    EXPECT_THAT(game.heard(), IsSupersetOf({concat("task", reward.task), concat("greet", reward.greet)}));
    EXPECT_THAT(game.bursts(), Contains(concat("pr", reward.burst)));
    EXPECT_EQ(game.running(), withSaw ? Names({"saws", "macp", "saw"}) : Names({"macsounds", "macp1"}));
    // While the machine cuts, mac is hidden and mac2 moves in its place; with the saw, mac stays
    // in view.
    EXPECT_EQ(game.shown("mac"), withSaw);
    EXPECT_NE(game.shown("mac2"), withSaw);
    game.release();

    const char* cutter = withSaw ? "saw" : "mac2";
    for (int mark = 1; mark <= plank.marks; ++mark) {
        EXPECT_TRUE(game.shown(plank.sprite()));
        // The first wait is two frames short of a second and the others are full, so 5 marks take
        // 5 seconds less two frames.
        game.wait(mark == 1 ? 1 - 2 * kFrameTime : 1);
        EXPECT_LT(glm::distance(game.position(cutter), game.position(plank.mark(mark))), 0.2f) << mark;
    }
    EXPECT_LT(glm::distance(game.position(cutter), plank.snap), 0.2f) << "the cut ends where it began";

    game.wait(0.6);
    EXPECT_FALSE(game.shown(plank.sprite()));
    for (int mark = 1; mark <= plank.marks; ++mark) EXPECT_FALSE(game.shown(plank.mark(mark)));
    EXPECT_THAT(game.running(), IsEmpty());
    EXPECT_THAT(game.position("saw"), IsAt(kSawRest));
    // The machine has a margin of its own, because the chair's scene parks it slightly lower after
    // some cuts.
    EXPECT_LT(glm::distance(game.position("mac"), kMachineRest), 0.002f);
    EXPECT_TRUE(game.shown("mac") && game.shown("rot") && game.shown("br") && !game.shown("mac2"));
}

TEST(Cutting, EveryPieceIsCutWithTheSawTheMachineOrBoth) {
    struct Case {
        const CuttingPlan& plan;
        const char* leadsTo;
        bool burst;
        Vec2 next;
    };
    // clang-format off
    const Case cases[]{
        {kChairCutting,   "scene7",  false, {4.16, -2.3}},
        {kTableCutting,   "scene6",  true,  kNextPlace},
        {kSofaCutting,    "scene8",  true,  kNextPlace},
        {kBedCutting,     "scene9",  true,  kNextPlace},
        {kCabinetCutting, "scene10", true,  kNextPlace},
    };
    // clang-format on
    for (const auto& [plan, leadsTo, burst, next] : cases) {
        for (const Names& tools : {Names{"saw"}, Names{"mac"}, Names{"mac", "saw"}}) {
            SCOPED_TRACE(plan.scene);
            Bench game(plan);
            for (int group = 1; group <= plan.groups(); ++group) {
                ASSERT_THAT(game.flagsSet(), ElementsAre(group));
                EXPECT_THAT(game.arrows(), ElementsAre("Arrow1", "Arrow2"));
                // With both tools the remainder alternates them: group 1 gives index 1, the saw,
                // and group 2 gives index 0, the machine. A single tool has index 0 throughout.
                expectCut(game, plan.plank(group), tools[group % tools.size()]);
            }
            EXPECT_THAT(game.arrows(), ElementsAre("Arrow3"));
            EXPECT_FALSE(game.canPress("saw") || game.canPress("mac") || game.canPress("next"));

            // A plain pull the way the hint points takes the sheet away; a touch does not.
            game.grab("ch_wood");
            // Flag 11 is still set after the touch, so the sheet is waiting for the pull.
            ASSERT_THAT(game.flagsSet(), ElementsAre(11));
            // The arrow points down its own y axis, so its direction is the negated second column
            // of the matrix. That column also carries any scale, and normalizing it makes the pull
            // 2 units long.
            const Vec2 pointing = -game.object("Arrow3").worldMatrix()[1];
            game.carryTo(game.position("ch_wood") + 2.0f * glm::normalize(pointing));
            game.release();
            EXPECT_FALSE(game.onStage("ch_wood"));
            game.wait(1.7);
            EXPECT_THAT(game.arrows(), IsEmpty());
            EXPECT_THAT(game.heard(), Contains("greet1"));
            EXPECT_THAT(game.bursts(), Contains("prtt1").Times(burst ? 1 : 0));
            EXPECT_THAT(game.position("next"), IsAt(next));

            game.tap("next");
            EXPECT_EQ(game.scene(), "scene20_Loading");
            EXPECT_EQ(game.state().sceneNumber, leadsTo);
            EXPECT_THAT(game.flagsSet(), IsEmpty());
        }
    }
}

TEST(Cutting, AMissedMachineGoesHomeAndLeavesTheSawUsable) {
    Bench game(kBedCutting);
    game.grab("mac");
    EXPECT_THAT(game.heard(), UnorderedElementsAre("click", "macsound"));
    // In the hand the machine has macsound and rot running, while macsounds and macp1 belong to
    // the cut and must not have begun. Its three orders are 10 above the resting 49, 50 and 51.
    EXPECT_THAT(game.running(), ElementsAre("macsound", "rot"));
    EXPECT_THAT(game.machineOrders(), ElementsAre(59, 60, 61));
    EXPECT_THAT(game.arrows(), ElementsAre("Arrow"));
    EXPECT_NEAR(game.position("Arrow").x, 1.719, 1e-3);

    game.carryTo(kBedCutting.plank(2).snap);  // not that plank's turn yet
    game.release();
    EXPECT_THAT(game.position("mac"), IsAt(kMachineRest));
    EXPECT_THAT(game.running(), IsEmpty());
    EXPECT_THAT(game.machineOrders(), ElementsAre(49, 50, 51));
    EXPECT_THAT(game.arrows(), ElementsAre("Arrow1", "Arrow2"));

    expectCut(game, kBedCutting.plank(1), "saw");
}

TEST(Cutting, TheBorderOfADropAreaIsOutside) {
    Bench game(kChairCutting);
    game.grab("saw");
    for (const float x : {1.0f, 2.0f}) {
        game.carryTo({x, -0.5});
        // Proves that the saw stands exactly on the edge. Both 1 and 2 have exact float values, so
        // an exact comparison works.
        ASSERT_EQ(game.position("saw").x, x);
        EXPECT_THAT(game.flagsSet(), ElementsAre(1));
    }
    game.carryTo({1.99, -0.5});
    EXPECT_THAT(game.flagsSet(), IsEmpty());
}

TEST(Cutting, NothingCanBePressedUntilTheToolIsHomeAgain) {
    Bench game(kTableCutting);
    game.drag("saw", {1.27, 0});
    game.heard();
    // The waits add up, so the second round of tries comes 4.9 seconds after the first wait began.
    for (const double seconds : {1.0, 3.9}) {  // along the cut, then on the way home
        game.wait(seconds);
        for (const char* name : {"saw", "mac", "ch_wood"}) game.drag(name, {0.8, -0.4});
    }
    EXPECT_FALSE(game.shown("items10"));
    // The sounds were emptied after the drop, so even the click of one accepted press would show
    // here.
    EXPECT_THAT(game.heard(), IsEmpty());
    EXPECT_THAT(game.arrows(), IsEmpty());
    EXPECT_THAT(game.position("mac"), IsAt(kMachineRest));
}

TEST(Cutting, AMergedFinishRunsOnWhileTheToolGlidesHome) {
    struct Case {
        const CuttingPlan& plan;
        int group;
        const char* tool;
        bool marksStay;
        Names runsOn;
    };
    // clang-format off
    const Case cases[]{
        {kChairCutting,   7, "saw", true,  {"saws", "macp", "saw"}},
        {kChairCutting,   7, "mac", true,  {"macsounds"}},
        {kChairCutting,   8, "saw", false, {}},
        {kChairCutting,   8, "mac", false, {}},
        {kChairCutting,   9, "saw", true,  {"saws", "saw"}},
        {kChairCutting,   9, "mac", true,  {}},
        {kCabinetCutting, 7, "saw", true,  {"saws", "macp", "saw"}},
    };
    // clang-format on
    for (const auto& [plan, group, tool, marksStay, runsOn] : cases) {
        SCOPED_TRACE(concat(plan.scene, ", group ", group, ", ", tool));
        Bench game(plan);
        game.sawUpTo(group);
        game.drag(tool, plan.plank(group).snap);
        // Looks in after the plank has gone but before the finish is over, whereas expectCut()
        // checks only the quiet end.
        game.wait(5.25);
        EXPECT_FALSE(game.shown(plan.plank(group).sprite()));
        EXPECT_EQ(game.shown(plan.plank(group).mark(1)), marksStay);
        EXPECT_EQ(game.running(), runsOn);
    }
}

TEST(Cutting, LongPlanksNumberTheirStepsWithoutAClash) {
    // Mark 5 is step6 and the finish is step7, so a mark 6 counted on in the same way would take
    // the finish's name. Mark 8 shows the other form, and the machine's steps here end in a
    // letter.
    EXPECT_EQ(kSofaCutting.markStep(1, CuttingTool::saw, 5), "step6");
    EXPECT_EQ(kSofaCutting.markStep(1, CuttingTool::machine, 8), "step613a");
    EXPECT_EQ(kSofaCutting.finishStep(1, CuttingTool::saw), "step7");
    EXPECT_EQ(kSofaCutting.finishStep(5, CuttingTool::saw), "step51");
    EXPECT_EQ(kChairCutting.finishStep(10, CuttingTool::machine), "step101a");
}

TEST(Cutting, AGroupsQuirksChangeItsOrdersAndHints) {
    {
        // The braces end this game before the table's begins, as state() and flagsSet() are static
        // and would be shared by both.
        Bench chair(kChairCutting);
        chair.drag("mac", kChairCutting.plank(1).snap);
        EXPECT_THAT(chair.machineOrders(), ElementsAre(39, 40, 41));
        chair.wait(5.6);
        chair.drag("saw", kChairCutting.plank(2).snap);
        EXPECT_EQ(chair.order("saw"), 40);
    }
    Bench table(kTableCutting);
    table.sawUpTo(6);
    table.drag("saw", kTableCutting.plank(6).snap);
    EXPECT_EQ(table.order("saw"), 55);
    EXPECT_THAT(table.arrows(), ElementsAre("Arrow2"));
}

TEST(Cutting, TheChairHoldsItsLaterToolsLowAndParksTheMachineALittleLower) {
    const auto plank = [](int group) { return kChairCutting.plank(group); };
    Bench game(kChairCutting);
    game.sawUpTo(6);
    game.grab("saw");
    EXPECT_EQ(game.order("saw"), 50);
    game.release();
    game.drag("saw", plank(6).snap);
    game.wait(5.6);

    // After plank 5 the machine stops short of its usual place, and that is its home for plank 9.
    const Vec2 parked{4.19, -1.1717};
    // Plank 7 brings the machine to the parked place, the missed drop that follows shows that this
    // is now its home, and plank 8 sends it back to the usual rest.
    game.drag("mac", plank(7).snap);
    game.wait(5.6);
    EXPECT_THAT(game.position("mac"), IsAt(parked));
    game.grab("mac");
    game.carryTo({4.19, 2.5});
    game.release();
    EXPECT_THAT(game.position("mac"), IsAt(parked));
    game.drag("mac", plank(8).snap);
    game.wait(5.6);
    EXPECT_THAT(game.position("mac"), IsAt(kMachineRest));

    for (const int group : {9, 10}) {
        // The last planks have to be cut too, since the sheet cannot be taken before.
        game.drag("saw", plank(group).snap);
        game.wait(plank(group).marks + 0.6);
    }
    game.grab("ch_wood");
    EXPECT_EQ(game.order("ch_wood"), 50);
    // Let go without a pull, so the sheet is still to be taken and flag 11 stays set.
    game.release();
    EXPECT_THAT(game.flagsSet(), ElementsAre(11));
}

TEST(Cutting, AMissedSheetGoesHomeAndOnlyTheBedsHasAHintArrow) {
    for (const CuttingPlan* plan : {&kSofaCutting, &kBedCutting}) {
        Bench game(*plan);
        game.sawEverything();
        const Vec2 home = game.position("ch_wood");
        game.grab("ch_wood");
        EXPECT_EQ(game.shown("Arrow"), plan == &kBedCutting);
        game.carryTo({1, 1});
        game.release();
        EXPECT_THAT(game.position("ch_wood"), IsAt(home));
        EXPECT_THAT(game.arrows(), ElementsAre("Arrow3"));
        // A miss must not block the scene: it can still be played to its end from here.
        EXPECT_TRUE(playUntil(game, "scene20_Loading", 5));
    }
}

}  // namespace
}  // namespace timberkin
