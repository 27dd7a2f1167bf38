/*
 * Runs small scenes written as YAML through the game's frames and checks what effect and drag
 * components do to an object's position, angle, scale, visibility, drawing order and log. A test
 * builds its own TestScene, lets time pass with wait or feeds it a finger with press, move and
 * release, and then reads the objects back. Where the course counts and not just the end, an
 * onFrame callback gathers what happens during the wait.
 */
#include "tests/TestGame.h"

namespace timberkin {
namespace {

// The effect is pasted in as one more key of the object's mapping, so it has to be given as "Name:
// {...}". The place (2, 1) is also the default in Pose.
std::string thingWith(const std::string& effect) {
    return "- {name: thing, at: [2, 1], Sprite: {picture: common/arrow}, " + effect + "}";
}

TEST(Effects, EachMovesItsObjectItsOwnWay) {
    // What a row leaves out is expected untouched: {"DownArrowEffect", 1} wants the thing back at
    // (2, 1), unturned and at scale 1.
    struct Pose {
        std::string effect;
        double after;
        Vec2 position{2, 1};
        float angle = 0;
        float width = 1;
    };
    const std::vector<Pose> poses{
        {"DownArrowEffect", 0.5, {2, 0.8}},
        {"DownArrowEffect", 1},
        {"UpArrowEffect", 1.5, {2, 1.2}},
        {"LeftArrowEffect", 0.5, {2.2, 1}},
        {"RightArrowEffect", 0.5, {1.8, 1}},
        {"ArrowEffect", 0.2, {2, 1}, 0, 0.98},
        {"ScaleBtnEffect", 0.5, {2, 1}, 0, 1.1},
        {"ButtonEffect", 0.2, {2, 1}, 356},
        {"btnefc", 1.5, {2, 1}, 350},
        {"btnefc", 3, {2, 1}, 5},
        {"LoopRotate", 17, {2, 1}, 315},
        {"Rotation", 10, {2, 1}, 165},
        {"ScrollScript", 1 - kFrameTime, {-1, 1}},
    };
    for (const Pose& pose : poses) {
        SCOPED_TRACE(pose.effect);
        TestScene game(thingWith(pose.effect + ": {}"));
        game.wait(pose.after);
        EXPECT_THAT(game.position("thing"), IsAt(pose.position));
        // Angles are compared as plain numbers, so a turn to 4 degrees below zero has to be listed
        // as 356.
        EXPECT_NEAR(game.object("thing").angles().z, pose.angle, 0.01);
        EXPECT_NEAR(game.object("thing").scale().x, pose.width, 1e-3);
    }
}

TEST(Effects, TheTwitchIsBriefSmallAndDoesNotWander) {
    TestScene game(thingWith("btnefc1: {}"));
    int twitches = 0;
    game.onFrame = [&] {
        // The exact comparison counts each frame off the place, so a thing that came back to
        // nearly 2 would raise the count.
        twitches += game.position("thing").x != 2;
        EXPECT_NEAR(game.position("thing").x, 2, 0.05);
    };
    game.wait(5.5);
    EXPECT_EQ(twitches, 10);
}

TEST(Effects, FlashingKeepsItsBeatAndBlinkingDoesNot) {
    const auto changesIn20Seconds = [](const std::string& effect) {
        TestScene game(thingWith(effect));
        int changes = 0;
        bool shown = game.shown("thing");
        // exchange stores the new state and returns the former one, so 1 is added just when the
        // two differ.
        game.onFrame = [&] { changes += std::exchange(shown, game.shown("thing")) != game.shown("thing"); };
        game.wait(20);
        return changes;
    };
    EXPECT_EQ(changesIn20Seconds("ReadyEffect: {}"), 99);
    // Any count from 28 to 52 passes, whereas the flashing above has to hit its number exactly.
    EXPECT_NEAR(changesIn20Seconds("BlinkEffect: {}"), 40, 12);
}

TEST(Effects, DisableAdUiCountsFromTheLastEnabling) {
    TestScene game(thingWith("DisableAdUi: {}"));
    Object& thing = game.object("thing");
    game.wait(0.5);
    // Off and on again without a frame between. At the first check 1.4 s have passed since the
    // start but 0.9 s since the enabling, so a count that went on from the start would fail there.
    thing.setActive(false);
    thing.setActive(true);
    game.wait(0.9);
    EXPECT_TRUE(thing.active());
    game.wait(0.05);
    EXPECT_FALSE(thing.active());
}

TEST(Effects, TheBackgroundScrollsByTheGameClockAndIsPutBack) {
    TestScene game(thingWith("bgScrollling: {speed: 0.5}") + R"(
- {name: collision, Particles: &dust {pictures: [common/dust/speck]}}
- {name: partical1, Particles: *dust})");
    EXPECT_THAT(game.bursts(), ElementsAre("collision", "partical1"));
    game.wait(10.5 - kFrameTime);
    // At speed 0.5 the way after 10.5 s is 5.25, of which the part past the whole number is
    // expected.
    EXPECT_EQ(game.logged().back(), "X1 :0.25");
    const auto quads = drawWorld(game.world()).quads;
    ASSERT_EQ(quads.size(), 2);
    EXPECT_FLOAT_EQ(quads[0].part.lowX, 0.25);

    // The effect follows the Sprite in thingWith, and back() relies on that order. Without the
    // scrolling one quad is left of the two.
    game.object("thing").components().back()->setEnabled(false);
    EXPECT_EQ(drawWorld(game.world()).quads.size(), 1);
}

TEST(Effects, ACrackSwallowsWhatFallsInAndStartsItsParticlesOnce) {
    TestScene game(R"(
- {name: crack2, BoxCollider: {trigger: true}, CollisionScript: {}}
- {name: stone, at: [0, 2], BoxCollider: {}, RigidBody: {gravity: true}}
- {name: crackParticle3, Particles: &dust {pictures: [common/dust/speck], rate: 5}}
- {name: crackParticle4, Particles: *dust}
- {name: crackParticle5, Particles: *dust})");
    // The copy starts higher and so arrives second. Two falls have to show in the log, yet each
    // particle name just once among the bursts.
    game.object("stone").clone({0, 4});
    game.wait(2);
    EXPECT_FALSE(game.exists("stone"));
    EXPECT_THAT(game.bursts(), ElementsAre("crackParticle3", "crackParticle4", "crackParticle5"));
    EXPECT_THAT(game.logged(), ElementsAre("Trigger stone", "Trigger stone", "crack2", "Trigger stone(Clone)",
                                           "Trigger stone(Clone)", "crack2"));
}

TEST(GenericDrags, ADragKeepsItsGripAndStaysWhereItIsLetGo) {
    TestScene game("- {name: thing, Drag: {}}");
    // The finger takes hold 0.3 left of the centre and keeps that distance: let go at x = 2, it
    // leaves the thing at 2.3.
    game.press({-0.3, 0});
    game.move({2, 2});
    game.release();
    EXPECT_THAT(game.position("thing"), IsAt(2.3, 2));
}

TEST(GenericDrags, TheMixingBoxIsStrictAndKeepsWhatIsDroppedInIt) {
    TestScene game(R"(
- {name: Arrow, Sprite: {picture: common/arrow}}
- name: egg
  DragMixIngredients: {}
  Sprite: {picture: common/arrow, order: 60}
  children:
    - {name: yolk, TiledSprite: {picture: common/arrow, order: 61, size: [1, 1]}}
    - {name: shell, active: false, Sprite: {picture: common/arrow, order: 62}})");
    // The first two places have to be refused: the ASSERT at the top of the next round shows that
    // the egg can still be picked up. The third is accepted and ends the loop.
    for (const Vec2 place : {Vec2(1.16, 1), Vec2(2, 2.55), Vec2(2, 1)}) {
        ASSERT_TRUE(game.canPress("egg"));
        game.drag("egg", place);
        game.object("egg").send("doBasicCollison");
    }
    EXPECT_FALSE(game.canPress("egg"));
    EXPECT_FALSE(game.shown("Arrow"));
    // The egg and its visible yolk both go down by 50, from 60 and 61, while the inactive shell
    // keeps its 62.
    EXPECT_THAT((std::array{game.order("egg"), game.order("yolk"), game.order("shell")}),
                ElementsAre(10, 11, 62));
}

TEST(GenericDrags, ADialKeepsItsAngleToTheFinger) {
    TestScene game("- {name: dial, at: [1, 1], angle: 30, BoxCollider: {}, RotateAxix: {}}");
    // Seen from the dial's centre the finger goes from 0 to 90 degrees, which is added to the 30
    // that the dial starts with.
    game.press({1.3, 1});
    game.move({1, 3});
    EXPECT_NEAR(game.object("dial").angles().z, 120, 1e-3);
}

}  // namespace
}  // namespace timberkin
