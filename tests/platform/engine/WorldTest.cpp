/*
 * Checks the order of events within a frame, what ends a component's work, and how the world
 * finds, reparents, draws and sounds its objects. The frame tests attach a component that logs
 * each callback, then compare the log, which is emptied whenever it is read. A press or release
 * through the game helper also runs a frame, so updates show up after it. The other tests read
 * errors, transforms, drawn quads or recorded sounds.
 */
#include "shell/Drag.h"
#include "tests/TestGame.h"

namespace timberkin {
namespace {

// Logs all that happens to it.
struct Witness : Draggable {
    using Component::after;
    using Component::whileAlive;

    Witness() {
        addStep("later", [this] { log("later"); });
        // The line after remove() must still run: a component may remove itself from within its
        // own step, which then finishes.
        addStep("leave", [this] {
            remove();
            log("still here");
        });
    }
    void onCreate() override {
        // The test objects have no picture, so this gives a press something to hit.
        object().ensure<BoxCollider>();
        log("create");
    }
    void onStart() override { log("start"); }
    void onUpdate() override { log("update"); }
    void onPress(Vec2 /*point*/) override { log("press"); }
    void onDrag(Vec2 /*point*/) override { log("drag"); }
    void onRelease() override { log("release"); }

    void tickEverySecond() { startRoutine(tick()); }
    // Waits before it logs, so the first tick comes a second after the start. The loop has no exit
    // of its own and ends only when its component's routines are ended from outside.
    Routine tick() {
        while (true) {
            co_await waitSeconds(1);
            log("tick");
        }
    }
};

TEST(Frame, AComponentStartsBeforeItsFirstPointerEventAndUpdate) {
    TestScene game("- {name: thing}");
    game.object("thing").add<Witness>().after(0, "later");
    game.press({0, 0});
    // All in one frame: the press is followed by a drag at once, and a delay of 0 still comes
    // after the update.
    EXPECT_THAT(game.logged(), ElementsAre("create", "start", "press", "drag", "update", "later"));
    game.frame();
    game.release();
    EXPECT_THAT(game.logged(), ElementsAre("drag", "update", "release", "update"));
}

TEST(Frame, RemovalEndsTheDragDelayedStepsRoutinesAndCallbacks) {
    TestScene game("- {name: thing}");
    auto& witness = game.object("thing").add<Witness>();
    game.press({0, 0});
    witness.after(0.5, "later");
    witness.tickEverySecond();
    const auto callback = witness.whileAlive([] { FAIL() << "called back"; });
    // Empties the log, so that only what follows the removal is compared.
    game.logged();

    game.object("thing").send("leave");
    // Long enough for the delayed step at 0.5 seconds and for two ticks, had either survived.
    game.wait(2);
    game.release();
    callback();
    EXPECT_THAT(game.logged(), ElementsAre("still here"));
}

TEST(Frame, RoutinesOutlastDisablingButNotDeactivation) {
    TestScene game("- {name: parent, children: [{name: thing}]}");
    auto& witness = game.object("thing").add<Witness>();
    witness.tickEverySecond();
    // Disabled before its first frame, so neither "start" nor "update" is ever logged, yet the
    // routine ticks.
    witness.setEnabled(false);
    game.wait(2);
    // No frame passes before the parent is active again, so the deactivation itself ends the
    // routine, and reactivating doesn't bring it back.
    game.object("parent").setActive(false);
    game.object("parent").setActive(true);
    game.wait(2);
    EXPECT_THAT(game.logged(), ElementsAre("create", "tick", "tick"));
}

TEST(Frame, ALoadWaitsForTheEndOfTheFrameAndSparesPersistentObjects) {
    TestScene game("- {name: stays, children: [{name: child}]}\n- {name: goes}");
    // Only the parent is marked; its child is kept along with it.
    game.object("stays").keepAcrossScenes();
    game.world().loadScene("empty");
    EXPECT_TRUE(game.exists("goes"));
    game.frame();
    EXPECT_EQ(game.scene(), "empty");
    EXPECT_FALSE(game.exists("goes"));
    EXPECT_TRUE(game.exists("child"));
}

TEST(World, WhatCannotBeFoundIsOneErrorLineEach) {
    TestScene game("- {name: bare}\n- {name: asleep, active: false}");
    // The failed search is the one error here. It still returns an object, and the calls on that
    // object, and even making it a parent, add no further lines.
    Object& nobody = game.world().find("nobody");
    nobody.get<Sprite>().setAlpha(0);
    nobody.get<AudioSource>().play();
    nobody.send("step1");
    game.object("bare").setParent(&nobody);
    nobody.destroy();
    // An inactive object counts as not found.
    game.world().find("asleep");
    game.object("bare").get<Particles>().play();
    game.object("bare").send("step2");
    game.world().loadScene("nowhere");
    game.frame();

    const auto names = [](const std::string& what) {
        return testing::AllOf(HasSubstr(what), HasSubstr("\"test\""));
    };
    EXPECT_THAT(game.errors(), ElementsAre(names("nobody"), names("asleep"), names("Particles"),
                                           names("step2"), names("nowhere")));
}

TEST(World, ReparentingKeepsPlaceTurnAndSize) {
    TestScene game(R"(
- {name: trunk, at: [1, 1], angle: 90, scale: 2, children: [{name: crown, at: [1, 0], angle: 10}]}
- {name: truck, at: [-3, 0], angle: -30, scale: 0.5})");
    Object& crown = game.object("crown");
    // The crown starts at (1, 1) plus its offset (1, 0) doubled and turned by 90, which is (1, 3),
    // with angle 90 + 10 and scale 2. The second pass moves it from no parent to the truck, so its
    // local values must make up for the truck's -30 and 0.5.
    for (Object* parent : {static_cast<Object*>(nullptr), &game.object("truck")}) {
        crown.setParent(parent);
        EXPECT_THAT(crown.position(), IsAt(1, 3));
        EXPECT_NEAR(crown.worldTransform().angles.z, 100, 1e-2);
        EXPECT_FLOAT_EQ(crown.worldTransform().scale.x, 2);
    }
}

TEST(Drawing, GoesByOrderUnderTheCameraWithTheScreenUiOnTop) {
    TestScene game(R"(
- {UiImage: {picture: common/buttons/close, order: -5, fill: 0.25}}
- {name: front, at: [20, 0], Sprite: {picture: common/buttons/home, order: 2}}
- {at: [20, 0], Sprite: {picture: common/buttons/next, order: 1}}
- {at: [20, 0], Sprite: {picture: common/buttons/rate, alpha: 0}}
- {Sprite: {picture: common/buttons/play}})");
    game.object("stageCamera").setPosition({20, 0});
    game.object("front").get<Sprite>().colour = {255, 255, 255, 255};

    const auto quads = drawWorld(game.world()).quads;
    // Five pictures, three quads: the one with alpha 0 and the one at the origin, 20 away from the
    // camera, are left out. The UI image comes last in spite of its order of -5.
    ASSERT_EQ(quads.size(), 3);
    EXPECT_EQ(quads[0].picture->name, "common/buttons/next");
    // A colour set to 255 reaches the quad as 1.
    EXPECT_EQ(quads[1].colour.a, 1);
    EXPECT_EQ(quads[2].part.highX, 0.25);
}

// A scene file can't ask for more, but a script may play a burst again before the last is gone.
TEST(Drawing, AnEmitterKeepsNoMoreThan2000InTheAirHoweverOftenItIsPlayed) {
    TestScene game("- {name: sparks, Particles: {pictures: [common/arrow], burst: 2000, life: 60}}");
    // Asks for 6000 in all; with a life of 60 none has gone by the time they are counted.
    for (int play = 0; play < 3; ++play) game.object("sparks").get<Particles>().play();
    game.frame();
    EXPECT_EQ(drawWorld(game.world()).quads.size(), 2000u);
}

TEST(Sound, OneVoiceAtATimeAndLoopsEndWithTheirScene) {
    TestScene game(
        "- include: common/rewards\n- {name: saw, AudioSource: {clip: handsaw, loop: true, playOnStart: "
        "true}}");
    // task1 goes on sounding although greet2 is asked for after it.
    for (const char* name : {"greet1", "task1", "greet2"}) game.object(name).get<AudioSource>().play();
    EXPECT_FALSE(game.playing("greet1"));
    EXPECT_TRUE(game.playing("task1"));
    game.wait(5);
    EXPECT_FALSE(game.playing("greet2"));
    // The saw, started by the scene itself, is still looping after the wait; only the load ends
    // it.
    EXPECT_EQ(game.recorder().loops.size(), 1);
    game.load("empty");
    EXPECT_THAT(game.recorder().loops, IsEmpty());
}

}  // namespace
}  // namespace timberkin
