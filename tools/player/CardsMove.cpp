#include "scenes/opening/scene2.h"
#include "tools/player/Moves.h"

namespace timberkin {
namespace {

// This player has a perfect memory, and has seen the cards dealt.
int pictureOn(Driver& game, int card) {
    return game.object(scene2::face(card)).get<Sprite>().spriteId();
}

// A closed card whose twin is open, or else any closed card; 0 if none is left.
int bestCard(Driver& game) {
    int best = 0;
    for (int card = 1; card <= scene2::kCards; ++card) {
        if (!game.canPress(scene2::back(card))) continue;
        for (int other = 1; other <= scene2::kCards; ++other) {
            if (game.shown(scene2::face(other)) && pictureOn(game, other) == pictureOn(game, card))
                return card;
        }
        best = card;
    }
    return best;
}

}  // namespace

void cardsMove(Driver& game) {
    if (game.canPress(scene2::orderedItem())) {
        game.tap(scene2::orderedItem());
    } else if (const int card = bestCard(game)) {
        game.tap(scene2::back(card));
    }
}

}  // namespace timberkin
