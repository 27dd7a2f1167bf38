/*
 * Checks which object a press would reach, and how a finger's hold on an object begins, follows
 * and ends. The picking tests ask the world's pointer directly and press nothing. The dragging
 * tests send numbered fingers through the game helpers, which run frames, or straight to the input
 * where two taps must share one frame.
 */
#include "shell/Drag.h"
#include "tests/TestGame.h"

namespace timberkin {
namespace {

// The name of what a press at a point would go to.
std::string pickedAt(Driver& game, Vec2 point) {
    const Pressable* picked = game.world().pointer().pick(point);
    return picked ? picked->object().name() : "";
}

// Both objects at order 9 lose: one has a collider but no handler, the other's handler is
// disabled. Alpha 0 doesn't keep the order 2 object from winning.
TEST(Picking, TheTopmostHandlerWinsHiddenOrNot) {
    TestScene game(R"(
- {name: hidden, Sprite: {picture: common/buttons/home, order: 2, alpha: 0}, Drag: {}}
- {name: below, Sprite: {picture: common/buttons/home, order: 1}, Drag: {}}
- {name: placed, Sprite: {picture: common/buttons/home, order: 9}, BoxCollider: {}}
- {name: disabled, Sprite: {picture: common/buttons/home, order: 9}, BoxCollider: {}, TouchButton: {targetObject: disabled, enabled: false}})");
    EXPECT_EQ(pickedAt(game, {0, 0}), "hidden");
    EXPECT_EQ(pickedAt(game, {2, 0}), "");
}

TEST(Picking, APictureUnderTheFingerBeatsTheEmptyCornerOfAHigherBox) {
    TestScene game(R"(
- {name: disc, scale: 3, Sprite: {picture: common/buttons/home, order: 2}, Drag: {}}
- {name: small, at: [1.5, 1.5], Sprite: {picture: common/buttons/home, order: 1}, Drag: {}})");
    // Inside the disc's box but off its picture, so the lower picture wins; at (-1.55, 1.55) the
    // box alone is enough.
    EXPECT_EQ(pickedAt(game, {1.55, 1.55}), "small");
    EXPECT_EQ(pickedAt(game, {-1.55, 1.55}), "disc");
}

TEST(Picking, ATinyThingStillHasAFingersWidth) {
    TestScene game("- {name: nail, scale: 0.1, Sprite: {picture: common/buttons/home}, Drag: {}}");
    // The reach is square: this corner is about 0.54 from the centre and still hits.
    EXPECT_EQ(pickedAt(game, {0.38, -0.38}), "nail");
    EXPECT_EQ(pickedAt(game, {0.42, 0}), "");
}

TEST(Dragging, BelongsToTheFingerThatBeganIt) {
    TestScene game("- {name: a, Drag: {}}\n- {name: b, at: [3, 0], Drag: {}}");
    game.press({-4, -3}, 7);  // a wrist
    game.press({0, 0}, 1);
    game.press({3, 0}, 2);
    game.move({3, 2}, 2);
    game.release(2);
    game.release(7);
    game.move({-1, 1}, 1);
    EXPECT_THAT(game.position("a"), IsAt(-1, 1));
    EXPECT_THAT(game.position("b"), IsAt(3, 0));
}

TEST(Dragging, TapsWithinOneFrameAllCountAndACancelLetsGo) {
    TestScene game("- {name: a, Drag: {}}");
    std::string story;
    game.object("a").get<Drag>().ActionDownEvent.add([&] { story += 'v'; });
    game.object("a").get<Drag>().ActionUpEvent.add([&] { story += '^'; });

    Input& input = game.world().input();
    for (int tap = 0; tap < 2; ++tap) {
        input.press(0, {0, 0});
        input.release(0);
    }
    game.wait(0.2);
    EXPECT_EQ(story, "v^v^");

    // The cancel counts as a release, and the later move finds nothing held.
    game.press({0, 0});
    input.cancelAll();
    game.move({2, 2});
    EXPECT_EQ(story, "v^v^v^");
    EXPECT_THAT(game.position("a"), IsAt(0, 0));
}

}  // namespace
}  // namespace timberkin
