#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "shell/GameManager.h"
#include "shell/Prelude.h"

// How the scenes that paint, decorate and deliver a piece of furniture name its objects.

namespace timberkin {

// A table with a row for each piece, in the order of `choice`.
template <class Row>
using PerPiece = std::array<Row, kCabinet>;

// The row of the piece that was ordered; null if `choice` names none.
template <class Row>
const Row* ordered(const PerPiece<Row>& table) {
    const int choice = GameManager::Instance().choice;
    return choice >= kChair && choice <= kCabinet ? &table[choice - kChair] : nullptr;
}

// The rows of all the other pieces, which stay out of view: all five if `choice` names none.
template <class Row>
std::vector<const Row*> notOrdered(const PerPiece<Row>& table) {
    std::vector<const Row*> others;
    for (const Row& row : table) {
        if (&row != ordered(table)) others.push_back(&row);
    }
    return others;
}

// A piece is painted in three coats, one to a round.
struct Coat {
    std::string_view part;
    int GameManager::*colour;  // where the player's pick is kept
    StepFlag armed;            // its can may be rubbed over the piece
};

constexpr std::array<Coat, 3> kCoats{{
    {"foot", &GameManager::down, &GameManager::p2},
    {"mid", &GameManager::middle, &GameManager::p3},
    {"head", &GameManager::up, &GameManager::p4},
}};

struct Piece {
    std::string_view name;
    std::string_view root;  // the decoration that carries the piece, and the other decorations, once grouped

    // The sprite of one coat in colour 1, 2 or 3: "chair_foot_cl2".
    std::string layer(const Coat& coat, int colour) const {
        return concat(name, "_", coat.part, "_cl", colour);
    }

    // The same in the colour that the player picked.
    std::string pickedLayer(const Coat& coat) const {
        return layer(coat, GameManager::Instance().*coat.colour);
    }
};

constexpr PerPiece<Piece> kPieces{
    {{"chair", "ch2"}, {"table", "ta2"}, {"sofa", "so2"}, {"bed", "bd2"}, {"cab", "cb2"}}};

// Degrees a second.
constexpr float kTrolleyWheelSpeed = 50;

// The trolley's drive to a world point.
inline TweenCommand rollTo(Vec2 point) {
    return moveTo(point).atSpeed(3).linear();
}

}  // namespace timberkin
