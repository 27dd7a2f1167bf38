/*
 * Follows visits to the shop: a customer walks in, the bar with the order opens, and next leads on
 * through the loading scene. The first test checks one visit at set times; the other two repeat
 * visits in one game to see how the order and the customer vary.
 */
#include <set>

#include "shell/TouchButton.h"
#include "tests/TestGame.h"

namespace timberkin {
namespace {

std::vector<int> itemsShown(TestGame& game) {
    std::vector<int> items;
    for (int item = kChair; item <= kCabinet; ++item) {
        if (game.shown(concat("item", item))) items.push_back(item);
    }
    return items;
}

TEST(Shop, TheCustomerWalksInAndOrdersBeforeTheWayOnOpens) {
    TestGame game;
    game.load("scene1");

    game.wait(2);
    EXPECT_THAT(game.position(concat("chracter", game.state().gender)), IsAt(-3.1867, -1.8079));
    EXPECT_LT(game.object("bar").scale().x, 0.01);

    game.wait(1.9);
    EXPECT_THAT(itemsShown(game), IsEmpty());
    EXPECT_FALSE(game.object("next").get<TouchButton>().enabled());

    game.wait(1.9);
    EXPECT_TRUE(game.shown("bar"));
    EXPECT_THAT(game.object("bar").scale(), IsAt(1, 1));
    EXPECT_THAT(game.heard(), ElementsAre("greet"));
    EXPECT_THAT(game.bursts(), ElementsAre("prtt1"));
    EXPECT_THAT(game.position("next"), IsAt(3.35, -2.46));

    game.tap("next");
    EXPECT_EQ(game.scene(), "scene20_Loading");
    EXPECT_EQ(game.state().sceneNumber, "scene2");
}

TEST(Shop, VisitsOrderTheFivePiecesInTurnAndThenBeginAgain) {
    TestGame game;
    // The sixth visit expects kChair again, which shows the turn wrapping round after kCabinet.
    for (const int piece : {kChair, kTable, kSofa, kBed, kCabinet, kChair}) {
        game.load("scene1");
        game.wait(4.2);
        EXPECT_EQ(game.state().choice, piece);
        EXPECT_THAT(itemsShown(game), ElementsAre(piece));
    }
}

TEST(Shop, AnyOfTheFourCustomersMayCome) {
    TestGame game;
    std::set<int> customers;
    // With even, independent draws, 30 visits miss a given customer with a chance of 0.75^30,
    // about 1 in 5600.
    for (int visit = 0; visit < 30; ++visit) {
        game.load("scene1");
        game.wait(0.6);
        customers.insert(game.state().gender);
    }
    EXPECT_THAT(customers, ElementsAre(1, 2, 3, 4));
}

}  // namespace
}  // namespace timberkin
