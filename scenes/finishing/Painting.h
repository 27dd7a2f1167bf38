#pragma once

#include "scenes/common/DragScript.h"
#include "scenes/finishing/Pieces.h"

// Where each piece lies in the paint studio, and where it is rubbed.

namespace timberkin {

constexpr StepFlag kSandpaperArmed = &GameManager::p1;

// The pots, by colour from 1.
constexpr std::array<std::string_view, 3> kPots{"green", "purple", "red"};

// The can of the colour picked last.
inline std::string pickedCan() {
    return concat("paint", GameManager::Instance().cl);
}

constexpr Area kSandingArea{-2.86, 0.4, -1.22, 1.92};
constexpr Reward kSandingReward{1, 1, 1};

struct CoatPlan {
    Vec2 place;  // of its three layers
    Vec2 hint;
    Area area;
    Reward reward;
};

struct PaintPlan {
    Vec2 place;  // of the rough piece and its sanded copy
    Vec2 sandingHint;
    std::array<CoatPlan, kCoats.size()> coats;
};

// clang-format off
constexpr PerPiece<PaintPlan> kPaintPlans{{
    //   place                    hint                rubbing area (x, x, y, y)     reward
    {    {-1.12, 0.44},           {-1.11, 0.73}, {{                                               // chair
        {{-1.1103, -0.4541284},   {-1.45, -0.67},     {-2.08,  0.43, -1.89,  0.21}, {1, 4, 4}},   //   foot
        {{-1.107963, 0.06355819}, {-0.97, 0.47},      {-2.78, -0.01, -0.75,  0.58}, {3, 1, 1}},   //   middle
        {{-1.488156, 1.083579},   {-1.71, 2.02},      {-3.15, -0.31, -0.24,  2.79}, {2, 6, 6}}}}},//   head
    {    {-1.09, 0.18},           {-1.15, 2.08}, {{                                               // table
        {{-1.034, 0.09},          {0.5, 0.46},        {-1.07,  1.83, -1.7,   1.83}, {2, 5, 5}},
        {{-1.0172, 1.541},        {-1.12, 1.93},      {-4.22,  1.68,  1.08,  2.19}, {2, 2, 2}},
        {{-1.0991, 1.78},         {-1.12, 2.38},      {-4.22,  1.68,  1.08,  2.19}, {3, 7, 7}}}}},
    {    {-1.09, 0.18},           {-0.83, 1.01}, {{                                               // sofa
        {{-1.2189, -0.8985},      {0.77, -0.84},      {-3.7,   0.97, -1.45, -0.43}, {3, 6, 6}},
        {{-1.103, 0.22987},       {-0.8, 1.25},       {-3.75,  1.6,  -0.43,  1.74}, {3, 3, 3}},
        {{-0.7964, 0.33855},      {-0.8, 0.28},       {-3.75,  1.47, -0.43,  1.35}, {1, 8, 8}}}}},
    {    {-1.12, 0.38},           {-2.31, 1.82}, {{                                               // bed
        {{-0.5, -0.3219},         {-0.46, 0.15},      {-1.87,  0.83, -1.48,  0.86}, {2, 2, 2}},
        {{-1.1672, -0.1259},      {-1.81, 0.74},      {-2.84, -0.04, -1.16,  0.99}, {1, 7, 7}},
        {{-1.9549, 0.93474},      {-1.81, 1.79},      {-3.07, -0.98, -0.22,  2.1},  {1, 4, 4}}}}},
    {    {-1.12, 0.38},           {-1.11, 0.73}, {{                                               // cabinet
        {{-1.1194, 0.3527},       {-0.1625, 1.14604}, {-2.38,  0.26, -1.17,  2.09}, {3, 3, 3}},
        {{-1.1842, 0.48195},      {-1.11, 1.14604},   {-2.38,  0.26, -1.17,  2.09}, {2, 8, 8}},
        {{-1.1016, 1.79802},      {-1.11, 2.19},      {-2.45,  0.04,  1.58,  2.01}, {1, 5, 5}}}}},
}};
// clang-format on

}  // namespace timberkin
