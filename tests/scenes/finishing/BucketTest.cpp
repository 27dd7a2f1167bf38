#include <set>

#include "tests/TestGame.h"

namespace timberkin {
namespace {

constexpr std::string_view kTool = "item2";
constexpr std::string_view kFruit = "item1";
constexpr Vec2 kHome{-3.4, -2.68};

class Bucket : public testing::Test {
protected:
    Bucket() { game.load("scene14"); }

    void waitForTheBannerToPass() { game.wait(5.3); }
    float bar() { return game.object("bar2").scale().y; }
    std::size_t falling() { return game.world().running<RigidBody>().size() - 2; }

    // The bucket's home is clear of the rain, so only what a test drops there is caught.
    Ref<Object> dropIntoBucket(std::string_view original) {
        Object& thing = game.object(original).clone(game.position("buck") + Vec2(0.3, 1));
        thing.get<RigidBody>().gravity = true;
        game.wait(2);
        return &thing;
    }

    TestGame game;
};

TEST_F(Bucket, LeftAloneItRainsForEverAndNothingPilesUp) {
    std::set<const Picture*> pictures;
    game.onFrame = [&] {
        for (const RigidBody* body : game.world().running<RigidBody>()) {
            pictures.insert(body->object().get<Sprite>().picture());
        }
    };
    game.wait(60);
    EXPECT_EQ(pictures.size(), 9);
    EXPECT_THAT(falling(), testing::AllOf(testing::Ge(6), testing::Le(12)));
    EXPECT_THAT(game.heard(), IsEmpty());
}

// One of the nine pictures, dropped by one rim of the bucket as it stands at home.
struct ByTheRim {
    std::string_view original;
    int picture;
    bool left;
};

std::vector<ByTheRim> everyPictureByEachRim() {
    std::vector<ByTheRim> drops;
    for (const auto& [original, pictures] : {std::pair{kTool, 5}, {kFruit, 4}}) {
        for (int picture = 0; picture < pictures; ++picture) {
            for (const bool left : {true, false}) drops.push_back({original, picture, left});
        }
    }
    return drops;
}

// Lets the thing fall past the rim with its picture's edge that far over the mouth's (short of it, if
// below zero), and says what was heard by the time it is well below the bucket.
std::vector<std::string> dropByTheRim(const ByTheRim& drop, float over) {
    TestGame game;
    game.load("scene14");
    Sprite& look = game.object(drop.original).get<Sprite>();
    look.setSpriteId(drop.picture);
    const Area mouth = game.object("bukf").get<Sprite>().picture()->bounds;
    const Area drawn = look.picture()->bounds;
    const float x = kHome.x + (drop.left ? mouth.lowX + over - drawn.highX : mouth.highX - over - drawn.lowX);
    Object& thing = game.object(drop.original).clone({x, kHome.y + 1.5f});
    thing.get<RigidBody>().gravity = true;
    game.heard();
    game.wait(3);
    return game.heard();
}

testing::Message named(const ByTheRim& drop) {
    return testing::Message() << (drop.original == kTool ? "tool" : "fruit") << drop.picture + 1
                              << (drop.left ? " left" : " right");
}

// Whatever is seen to pass into the bucket's mouth, if only by a tenth of a unit, is counted.
TEST(BucketMouth, AnythingThatFallsIntoItIsCounted) {
    for (const ByTheRim& drop : everyPictureByEachRim()) {
        SCOPED_TRACE(named(drop));
        EXPECT_THAT(dropByTheRim(drop, 0.1f), ElementsAre(drop.original == kTool ? "itemS" : "itemSp"));
    }
}

// With plain air between it and the rim, a fifth of a unit or more, a thing is seen to fall by, and
// is not counted.
TEST(BucketMouth, WhatFallsClearOfTheRimIsNot) {
    constexpr float kClear = 0.2f;
    for (const ByTheRim& drop : everyPictureByEachRim()) {
        SCOPED_TRACE(named(drop));
        EXPECT_THAT(dropByTheRim(drop, -kClear), IsEmpty());
    }
}

TEST_F(Bucket, ItKeepsToItsTrackAndGoesHomeWhenLetGo) {
    game.wait(4.9);
    EXPECT_FALSE(game.canPress("buck"));
    game.wait(0.4);
    EXPECT_FALSE(game.onStage("txt"));

    game.grab("buck");
    game.carryTo({4.5, 1});
    EXPECT_THAT(game.position("bukf"), IsAt(3.84, -2.65));
    game.carryTo({-4, -3});
    EXPECT_THAT(game.position("bukf"), IsAt(-3.45, -2.71));
    game.release();
    EXPECT_THAT(game.position("buck"), IsAt(kHome));
}

TEST_F(Bucket, ToolsRaiseTheBarAndFruitLowersItButNotBelowEmpty) {
    struct Catch {
        std::string_view thing;
        const char* sound;
        float level;
    };
    for (const auto& [thing, sound, level] : std::vector<Catch>{
             {kFruit, "itemSp", 0},
             {kTool, "itemS", 0.3},
             {kTool, "itemS", 0.6},
             {kFruit, "itemSp", 0.3},
         }) {
        dropIntoBucket(thing);
        EXPECT_THAT(game.heard(), ElementsAre(sound));
        EXPECT_NEAR(bar(), level, 1e-3);
    }
}

TEST_F(Bucket, ACaughtToolRidesAlongAndAFruitFallsOn) {
    waitForTheBannerToPass();
    const Ref<Object> tool = dropIntoBucket(kTool);
    const Ref<Object> fruit = dropIntoBucket(kFruit);
    game.grab("buck");
    game.carryTo({2, -2.7});
    EXPECT_THAT(tool->position(), IsAt(2, -2.7));
    EXPECT_LT(fruit->position().y, kStage.lowY);
}

TEST_F(Bucket, TheThirdToolWinsAndTakesTheBucketFromTheFinger) {
    waitForTheBannerToPass();
    game.grab("buck");
    game.carryTo({-3, -2.7});
    dropIntoBucket(kTool);
    dropIntoBucket(kTool);
    EXPECT_THAT(game.heard(), Not(Contains("greet1")));

    dropIntoBucket(kTool);
    EXPECT_THAT(game.heard(), ElementsAre("itemS", "greet1"));
    game.carryTo({1, -2.7});
    game.release();
    EXPECT_THAT(game.position("buck"), IsAt(-3, -2.7));

    game.wait(7);
    EXPECT_EQ(bar(), 1);
    EXPECT_FALSE(game.onStage("buck"));
    EXPECT_EQ(falling(), 0);
    EXPECT_THAT(game.flagsSet(), ElementsAre(1));
    game.tap("next");
    EXPECT_EQ(game.state().sceneNumber, "scene13");
}

TEST_F(Bucket, ACarefulPlayerGetsThrough) {
    EXPECT_TRUE(playUntil(game, "scene20_Loading", 40));
}

}  // namespace
}  // namespace timberkin
