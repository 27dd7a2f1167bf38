#pragma once

#include <array>
#include <string>

#include "scenes/common/SceneScript.h"

namespace timberkin {

// The card-pairs game: two rows of five cards, with each picture once in each row. Card n is the face
// "z<n>" and the back "c<n>". When all pairs are found, a tap on the ordered piece leads to the forest.
class scene2 : public SceneScript {
public:
    static constexpr int kPairs = 5;
    static constexpr int kCards = 2 * kPairs;

    static std::string face(int card) { return concat("z", card); }
    static std::string back(int card) { return concat("c", card); }
    static std::string orderedItem() { return concat("item", game().choice); }

    scene2();

private:
    void onStart() override;

    // Dealing
    void step1();
    void step2();

    // Playing
    void cardbtn(int card);
    Routine countdowns(float seconds);
    void keepPair();
    void turnUp(int card) const;
    void turnDown(int card) const;

    // The way on
    void step109();
    void step110();
    void laststep();
    void btn();
    void next_btn();

    bool card1 = false;                // a first card is open; its number is GameManager::check
    bool card2 = false;                // and a second, check1: taps are ignored until the two are compared
    int spriteid = 0;                  // the first card's picture
    int spriteid1 = 0;                 // and the second's
    int x = 1;                         // the number of the pair that is being looked for
    std::array<int, kCards> values{};  // each card's picture, 1 to 5
};

}  // namespace timberkin
