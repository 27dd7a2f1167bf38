/*
 * Plays the scene in which five pairs are found among ten cards, after which the ordered piece is
 * chosen. Cards 1 to 5 form the top row and 6 to 10 the bottom one, each with the same five
 * pictures, so the helpers can read the deal and tap a known pair or a known miss. After two cards
 * are opened, taps are ignored for about a second, which is why the tests wait between pairs.
 */
#include <set>

#include "scenes/opening/scene2.h"
#include "tests/TestGame.h"

namespace timberkin {
namespace {

class Cards : public testing::Test {
protected:
    Cards() { deal(); }

    void deal() {
        game.load("scene2");
        game.wait(0.2);
    }

    // The five pictures of the row that begins with that card.
    std::vector<int> row(int first) {
        std::vector<int> pictures;
        for (int card = first; card < first + 5; ++card) {
            pictures.push_back(game.object(scene2::face(card)).get<Sprite>().spriteId());
        }
        return pictures;
    }

    // Of a card in the top row.
    int twin(int card) {
        const auto bottom = row(6);
        // If card 1 shows picture 3 and the bottom row reads 2, 4, 3, 1, 5, the match is at index
        // 2 and the twin is card 8. Without a match this would give 11, which is no card.
        return 6 + static_cast<int>(std::ranges::find(bottom, row(1)[card - 1]) - bottom.begin());
    }

    void tap(std::initializer_list<int> cards) {
        for (const int card : cards) game.tap(game.position(scene2::back(card)));
    }

    void findAllPairs() {
        for (int card = 1; card <= 5; ++card) {
            EXPECT_TRUE(game.exists("next0")) << "the game ended before pair " << card;
            tap({card, twin(card)});
            game.wait(1.2);
        }
    }

    std::vector<int> openCards() {
        std::vector<int> cards;
        for (int card = 1; card <= 10; ++card) {
            // Each card must show exactly one of its sides, never both or neither.
            EXPECT_NE(game.shown(scene2::face(card)), game.shown(scene2::back(card))) << "card " << card;
            if (game.shown(scene2::face(card))) cards.push_back(card);
        }
        return cards;
    }

    TestGame game;
};

TEST_F(Cards, EachRowIsShuffledByItselfAndHoldsEveryPictureOnce) {
    std::set<std::vector<int>> rows;
    for (int round = 0; round < 10; ++round) {
        deal();
        for (const int first : {1, 6}) {
            EXPECT_THAT(row(first), UnorderedElementsAre(1, 2, 3, 4, 5));
            rows.insert(row(first));
        }
    }
    // Ten deals give 20 rows. If both rows of a deal were always alike there could be at most 10
    // different ones, so more than 10 shows that they are shuffled apart, with room for chance
    // repeats.
    EXPECT_GT(rows.size(), 10);
}

TEST_F(Cards, UnlikeCardsStayOpenForASecondInWhichTapsAreIgnored) {
    // The third tap would complete a pair with card 1 if it were not ignored.
    tap({1, 2, twin(1)});
    game.wait(0.4);
    EXPECT_THAT(openCards(), ElementsAre(1, 2));

    game.wait(0.7);
    EXPECT_THAT(openCards(), IsEmpty());
    EXPECT_THAT(game.bursts(), IsEmpty());

    tap({2, 1});
    EXPECT_THAT(openCards(), ElementsAre(1, 2));
}

TEST_F(Cards, APairIsRewardedAndStaysOpenAndNoOpenCardTakesATap) {
    tap({1, 1});
    game.wait(1.2);
    EXPECT_THAT(game.bursts(), IsEmpty());

    // Card 1 is still open from before, so this one tap completes the pair.
    tap({twin(1)});
    game.wait(1.2);
    EXPECT_THAT(game.heard(), IsSupersetOf({"task", "greet1"}));
    EXPECT_THAT(game.bursts(), ElementsAre("prtt1"));

    tap({1, 2, 3});
    game.wait(1.2);
    EXPECT_THAT(openCards(), ElementsAre(1, twin(1)));
}

TEST_F(Cards, FivePairsClearTheBoardAndOnlyTheOrderedPieceLeadsOn) {
    game.state().choice = kSofa;
    // Starts with a miss, as two cards of one row never match; it must not count towards the five
    // pairs.
    tap({4, 5});
    game.wait(1.2);
    findAllPairs();
    game.wait(3.1);
    for (const char* name : {"bg2", "z5", "z10"}) EXPECT_FALSE(game.onStage(name)) << name;
    EXPECT_THAT(TestGame::flagsSet(), ElementsAre(40));
    EXPECT_GT(game.object("item3").scale().x, 0.95);

    for (const char* other : {"item1", "item2", "item4", "item5"}) {
        EXPECT_NEAR(game.object(other).scale().x, 0.88, 1e-3) << other;
        game.tap(other);
    }
    game.wait(1);
    ASSERT_EQ(game.scene(), "scene2");

    game.tap("item3");
    EXPECT_FALSE(game.canPress("item3"));
    game.wait(0.6);
    EXPECT_EQ(game.scene(), "scene20_Loading");
    EXPECT_EQ(game.state().sceneNumber, "scene3");
}

TEST_F(Cards, ThreeFingersAtOnceOpenTwoCardsAndTheGameCanStillBeWon) {
    // Cards 1 and 2 differ, so they close again, and the third finger must leave nothing behind
    // that blocks the game.
    for (int finger = 0; finger < 3; ++finger) game.press(game.position(scene2::back(finger + 1)), finger);
    EXPECT_THAT(openCards(), ElementsAre(1, 2));
    game.wait(1.5);
    for (int finger = 0; finger < 3; ++finger) game.release(finger);

    EXPECT_THAT(openCards(), IsEmpty());
    EXPECT_TRUE(playUntil(game, "scene20_Loading"));
}

}  // namespace
}  // namespace timberkin
