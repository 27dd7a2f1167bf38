#include "scenes/opening/scene2.h"

#include <algorithm>
#include <span>

namespace timberkin {
namespace {

constexpr StepFlag kSecondCardTurned = &GameManager::p31;
constexpr StepFlag kAllPairsFound = &GameManager::p40;

constexpr float kLookTime = 1;  // for which two open cards are left to be looked at
constexpr float kSlideTime = 1.5;
constexpr Vec2 kBoardAway{-10, 0};
constexpr Vec2 kPlansPlace{0.2, 2.2};

// Gives each card of a row a picture that no card before it has.
void deal(std::span<int> row, Random& random) {
    for (auto card = row.begin(); card != row.end(); ++card) {
        do {
            *card = random.below(1, scene2::kPairs + 1);
        } while (std::find(row.begin(), card, *card) != card);
    }
}

}  // namespace

scene2::scene2() {
    addStep("step2", &scene2::step2);
    addStep("cardbtn", &scene2::cardbtn);
    addStep("step109", &scene2::step109);
    addStep("step110", &scene2::step110);
    addStep("laststep", &scene2::laststep);
    addStep("btn", &scene2::btn);
    addStep("loadscene", &scene2::next_btn);
    addStep("next_btn", &scene2::next_btn);
}

void scene2::onStart() {
    step1();
}

// Both rows are shuffled.
void scene2::step1() {
    log("step1");
    deal(std::span(values).first(kPairs), world().random());
    deal(std::span(values).last(kPairs), world().random());

    constexpr std::array kLabels{" One = ", " two = ", " three = ", " four = ", " five = "};
    for (int i = 0; i < kPairs; ++i) log(concat(kLabels[i], values[i]));
    after(0.1, "step2");
}

// The faces get their pictures, and the game begins.
void scene2::step2() {
    log("step2");
    for (int card = 1; card <= kCards; ++card) {
        sprite(face(card)).setSpriteId(values[card - 1]);
        enableButton(back(card));
    }
}

// A closed card is tapped.
void scene2::cardbtn(int card) {
    if (card1 && card2) return;
    turnUp(card);

    if (!card1) {
        card1 = true;
        game().check = card;
        spriteid = sprite(face(card)).spriteId();
        log(concat("temp", card));
        log(concat("spriteid", spriteid));
    } else {
        card2 = true;
        game().check1 = card;
        spriteid1 = sprite(face(card)).spriteId();
        log(concat("temp:", card));
        log("card2");
        log(concat("spriteid1:", spriteid1));
        startRoutine(countdowns(kLookTime));
        flag(kSecondCardTurned) = true;
    }
}

// After a good look, the two open cards stay if they are alike, and turn back if not.
Routine scene2::countdowns(float seconds) {
    co_await waitSeconds(seconds);
    if (flag(kSecondCardTurned) && spriteid == spriteid1) {
        log("test");
        keepPair();
    } else {
        log("test2");
        turnDown(game().check);
        turnDown(game().check1);
    }
    card1 = card2 = false;
}

void scene2::keepPair() {
    play("task");
    celebrate();
    play("greet1");
    for (const int card : {game().check1, game().check}) find(face(card)).remove<TouchButton>();
    flag(kSecondCardTurned) = false;
    log(concat("value", ++x));

    if (x > kPairs) {
        log(concat("value", x));
        after(0.1, "step109");
        flag(kAllPairsFound) = true;
    }
}

// An open card takes no taps, so it can never be paired with itself.
void scene2::turnUp(int card) const {
    show(face(card));
    hide(back(card));
    disableButton(back(card));
}

void scene2::turnDown(int card) const {
    hide(face(card));
    show(back(card));
    enableButton(back(card));
}

// The game is won: the board slides away with the cards on it.
void scene2::step109() {
    log("step109");
    find("next0").setActive(false);
    Object& board = find("bg2");
    for (int card = 1; card <= kCards; ++card) {
        log(concat("call", card));
        find(back(card)).setParent(&board);
        find(face(card)).setParent(&board);
    }
    tween(board, moveTo(kBoardAway).over(kSlideTime).elastic().then("step110"));
}

// The plans of the five pieces slide in.
void scene2::step110() {
    tween("selection", moveTo(kPlansPlace).over(kSlideTime).elastic().then("laststep"));
}

// The ordered piece becomes a button, and its pulse picks it out. The other four do nothing.
void scene2::laststep() {
    pulse(orderedItem(), 1.09);
    enableButton(orderedItem());
}

// It is tapped.
void scene2::btn() {
    pauseTweens(orderedItem());
    disableButton(orderedItem());
    after(0.5, "loadscene");
}

void scene2::next_btn() {
    hopTo("scene3");
}

}  // namespace timberkin
