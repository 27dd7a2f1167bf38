#pragma once

#include <span>

#include "scenes/common/DragScript.h"
#include "scenes/finishing/Pieces.h"

// Each piece's decorations, where they go, and where the finished piece goes on the trolley.

namespace timberkin {

// The first, second and third decoration take their turns.
struct Turn {
    StepFlag armed;
    std::string_view placedStep;
};

constexpr std::array<Turn, 3> kTurns{
    {{&GameManager::p1, "step3"}, {&GameManager::p2, "step6"}, {&GameManager::p3, "step9"}}};

constexpr StepFlag kLoadingArmed = &GameManager::p4;
constexpr Area kLoadingArea{-4.02, 0.01, -3.07, 0.71};
constexpr Vec2 kLoadingHint{-2.578, -0.39};

constexpr int kPlacedOrder = 55;

// The trolley parks in front of the piece, and is under it from the moment the piece is lifted.
constexpr int kCartInFrontOrder = 60;
constexpr int kCartUnderOrder = 8;

struct Decoration {
    std::string_view name;
    Area area;
    Vec2 snap;
    Vec2 hint;
    Reward reward;
    int placedOrder = kPlacedOrder;
};

// clang-format off
constexpr std::array<Decoration, 3> kChairDecorations{{
    //      drop area (x, x, y, y)       snap                hint                reward
    {"ch1", { 0.39, 3.19, -3.03, -0.49}, {1.89144, -2.0202}, {1.851, -1.56386},  {2, 5, 2}},
    {"ch2", { 0.3,  2.71, -2.04, -0.54}, {1.91359, -1.2749}, {1.851, -0.56},     {2, 2, 2}},
    {"ch3", { 0.1,  2.52, -1.25,  1.61}, {1.37802, 0.191},   {1.41, 0.7},        {2, 5, 5}},
}};
constexpr std::array<Decoration, 2> kTableDecorations{{
    {"ta1", {-1.72, 3.93, -0.07,  0.88}, {1.11403, 0.35843}, {1.551, 0.94786},   {1, 4, 4}},
    {"ta2", {-1.75, 3.96, -2.8,   1.13}, {1.1746, -1.3422},  {1.55, 0.39},       {3, 1, 1}},
}};
constexpr std::array<Decoration, 3> kSofaDecorations{{
    {"so1", {-1.08, 3.32, -3.04, -0.65}, {1.09448, -1.9037}, {1.01789, -1.356},  {1, 1, 1}},
    {"so2", {-1.27, 3.99, -2.97,  0.17}, {1.35976, -1.5972}, {1.31, -0.4},       {3, 6, 6}},
    {"so3", {-1.6,  4.17, -1.08,  0.25}, {1.35313, -0.5995}, {1.95, 0.13},       {3, 3, 3}},
}};
constexpr std::array<Decoration, 3> kBedDecorations{{
    {"bd1", { 0.87, 3.68, -3.12, -1},    {2.446, -2.172},    {2.284, -1.77},     {3, 3, 3}},
    {"bd2", {-0.04, 2.74, -2.96, -0.87}, {1.27978, -1.9957}, {1.00815, -1.1974}, {2, 8, 8}},
    {"bd3", {-0.13, 1.96, -2.34,  0.4},  {1.00865, -0.9303}, {0.8126, -0.0014},  {1, 4, 4}},
}};
constexpr std::array<Decoration, 2> kCabinetDecorations{{
    {"cb1", { 0.58, 3.35, -2.37,  0.81}, {1.8539, -0.8398},  {1.926, -0.57},     {2, 2, 2}},
    {"cb2", { 0.57, 3.27, -1.78,  0.92}, {1.94596, -0.7755}, {2.8075, 0.27},     {1, 7, 7}, kPlacedOrder - 2},
}};
// clang-format on

struct DecorPlan {
    Piece piece;
    Vec2 place;
    std::span<const Decoration> decorations;
    bool waitsSmall;  // its decorations are so wide that they wait at half size
    Vec2 loadedSnap;  // of the root decoration
    Reward loadedReward;
};

// clang-format off
constexpr PerPiece<DecorPlan> kDecorPlans{{
    //           place            decorations          small  loaded snap         reward
    {kPieces[0], {1.9, -0.73},    kChairDecorations,   false, {-1.9634, -1.3795}, {1, 7, 7}},
    {kPieces[1], {1.13, -1.23},   kTableDecorations,   true,  {-1.11, -1.41},     {1, 4, 4}},
    {kPieces[2], {1.39, -1.5692}, kSofaDecorations,    true,  {-1.11, -1.41},     {3, 6, 6}},
    {kPieces[3], {1.85, -1.48},   kBedDecorations,     false, {-2.62, -2.0835},   {3, 3, 3}},
    {kPieces[4], {1.96, -0.82},   kCabinetDecorations, false, {-2.5841, -1.0189}, {2, 2, 2}},
}};
// clang-format on

}  // namespace timberkin
