/*
 * Plays by touch, one turn at a time. A turn goes first to a button that leads on and otherwise to
 * the function that kMoves holds for the current scene, and ends with a short wait that a change
 * of scene cuts short. playUntil repeats such turns, comparing the scene and the game clock before
 * each.
 */
#include "tools/player/CarefulPlayer.h"

#include <map>

#include "tools/player/Moves.h"

namespace timberkin {
namespace {

constexpr double kBreath = 0.1;  // seconds between moves

using Move = void (*)(Driver&);

// clang-format off
const std::map<std::string, Move> kMoves{
    {"scene2", cardsMove},    {"scene3", forestMove},    {"scene4", sawmillMove},
    {"scene5", cuttingMove},  {"scene18", cuttingMove},  {"scene17", cuttingMove},
    {"scene16", cuttingMove}, {"scene19", cuttingMove},
    {"scene7", assemblyMove}, {"scene6", assemblyMove},  {"scene8", assemblyMove},
    {"scene9", assemblyMove}, {"scene10", assemblyMove},
    {"scene11", tidyMove},    {"scene12", paintingMove}, {"scene14", bucketMove}, {"scene13", decoratingMove},
};
// clang-format on

// The buttons that lead on, and those that close what the back key or a stray finger has opened.
bool pressTheWayOn(Driver& game) {
    for (const char* button : {"no", "CloseBtns", "play", "next", "replay"}) {
        if (!game.canPress(button)) continue;
        game.tap(button);
        return true;
    }
    return false;
}

}  // namespace

void makeCarefulMove(Driver& game) {
    const std::string scene = game.scene();
    // pressTheWayOn taps as it answers, so it is called once a turn. A scene without an entry in
    // kMoves just waits.
    if (const auto move = kMoves.find(scene); !pressTheWayOn(game) && move != kMoves.end())
        move->second(game);
    game.waitUntil([&] { return game.scene() != scene; }, kBreath);
}

bool playUntil(Driver& game, const std::string& scene, double limit) {
    const double end = game.world().clock().time() + limit;
    while (game.scene() != scene) {
        if (game.world().clock().time() > end) return false;
        makeCarefulMove(game);
    }
    // The change of scene may come before the new scene's first frame, which is then run here.
    if (game.world().sceneIsNew()) game.frame();
    return true;
}

}  // namespace timberkin
