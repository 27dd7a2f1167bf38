#include "scenes/assembly/AssemblyPlan.h"

namespace timberkin::assembly {
namespace {

// Areas that serve several rows.
constexpr Area kLeftGlue{-3.335, -2.054, 0.8767, 1.622};
constexpr Area kCarcass{-3.53, 1.14, -1.36, 1.63};
constexpr Area kLeftEnd{-3.82, -1.13, 0.858, 2.3};
constexpr Area kRightEnd{-0.28, 1.04, 0.83, 2.11};

// clang-format off
std::vector<Part> looseParts() {
    return {
    //   name      in the tray         size pulse lying      flag orders
        {"top",    {-2.5382, -2.1764}, 1,   1.07, kAsFitted, 31,  15,    {}},
        {"tablef", {-2.5291, -2.6313}, 1,   1.07, kAsFitted, 32,  14,    {}},
        {"leg1",   {1.86654, -2.4794}, 1,   1.07, kTurned,   33,  50,    12},
        {"leg2",   {-2.6326, -2.9742}, 1,   1.07, kTurned,   34,  50,    12},
        {"leg3",   {0.91, -2.8552},    1,   1.07, kTurned,   35,  50,    12},
        {"leg4",   {0.7685, -2.1132},  1,   1.07, kTurned,   36,  50,    12},
    };
}

std::vector<Phase> phases() {
    const Phase glue{Work::glue, {
    //   object   flag hint                area (x, x, y, y)             snap                step     reward
        {"glue1", 1,   {0.67538, 1.61064}, {0.357, 1.235, 0.707, 1.335}, {1.15527, 1.42286}, "step2", {1, 1, 1}},
        {"glue1", 2,   {0.330486, 1.86},   {-0.05, 0.67, 0.97, 1.78},    {0.83562, 1.65583}, "step2", {2, 2, 2}},
        {"glue1", 3,   {-2.49, 1.86},      kLeftGlue,                    {-2.02, 1.65583},   "step2", {3, 3, 3}},
        {"glue1", 4,   {-2.953, 1.5751},   kLeftGlue,                    {-2.4859, 1.42868}, "step2", {1, 4, 4}},
    }};
    const Phase parts{Work::parts, {
    //   object    flag hint           area (x, x, y, y) snap             step      reward
        {"top",    5,   {-1.24, 1.78}, kCarcass,         {-1.11, 1.16},   "step8",  {2, 5, 5}},
        {"tablef", 6,   {-1.24, 1.34}, kCarcass,         {-1.1405, 0.85}, "step9",  {1, 6, 6}},
        {"leg1",   7,   {-3.02, 0.48}, kCarcass,         {-3, -0.24},     "step10", {2, 7, 7}},
        {"leg2",   8,   {-2.48, 0.48}, kCarcass,         {-2.474, -0.1},  "step11", {3, 8, 8}},
        {"leg3",   9,   {0.15, 0.48},  kCarcass,         {0.20831, -0.1}, "step12", {1, 1, 1}},
        {"leg4",   10,  {0.77, 0.48},  kCarcass,         {0.78, -0.21},   "step13", {2, 2, 2}},
    }};
    const Phase screws{Work::screws, {
    //   name  flag hint             area                            snap                step      reward
        {"n1", 11,  {-3.0175, 1.44}, {-3.234, -2.752, 0.603, 1.107}, {-2.9918, 0.86345}, "step16", {3, 3, 3}},
        {"n2", 12,  {0.7, 1.44},     {0.526, 0.935, 0.588, 1.083},   {0.743, 0.86345},   "step18", {1, 4, 4}},
    }};
    const Phase turns{Work::turns, {
    //   object   flag hint             area                          snap                step      reward
        {"screw", 13,  {-3.0175, 1.44}, {-3.62, -2.59, 0.603, 1.123}, {-2.9918, 0.86345}, "step19", {1, 9, 2}},
        {"screw", 14,  {0.7, 1.44},     {0.19, 1.23, 0.6, 1.18},      {0.743, 0.86345},   "step21", {2, 8, 3}},
    }};
    const Phase nails{Work::nails, {
    //   name  flag hint                area                            snap              step      reward
        {"n3", 15,  {-2.92, 2.039},     {-3.208, -2.563, 0.796, 1.402}, {-2.9258, 1.37},  "step24", {1, 5, 5}},
        {"n4", 16,  {-2.4665, 2.20094}, {-2.79, -2.13, 1.17, 1.74},     {-2.5312, 1.553}, "step26", {2, 6, 6}},
        {"n5", 17,  {0.23788, 2.2176},  {-0.17, 0.61, 1.09, 1.91},      {0.21658, 1.553}, "step28", {3, 7, 7}},
        {"n6", 18,  {0.4808, 1.96612},  {0.19, 0.9, 0.83, 1.683},       {0.462, 1.38901}, "step30", {1, 8, 8}},
    }};
    const Phase hammering{Work::hammering, {
    //   object    flag hint                area       snap                step      reward
        {"hammer", 19,  {-2.92, 2.039},     kLeftEnd,  {-1.7, 1.18806},    "step31", {2, 2, 2}},
        {"hammer", 20,  {-2.4665, 2.20094}, kLeftEnd,  {-1.246, 1.1905},   "step35", {3, 3, 3}},
        {"hammer", 21,  {0.23788, 2.2176},  kRightEnd, {1.4488, 1.2067},   "step39", {1, 7, 7}},
        {"hammer", 22,  {0.4808, 1.96612},  kRightEnd, {1.70641, 1.17161}, "step43", {2, 2, 2}},
    }};
    return {glue, parts, screws, turns, nails, hammering};
}
// clang-format on

}  // namespace

const Plan& tablePlan() {
    static const Plan plan{
        .scene = "scene6",
        .furniture = kTable,
        .carcass = "table",
        .carcassPlace = {-1.11, 0.07},
        .glueSpots = {{{0.70043, 1.12}, {0.37668, 1.35698}, {-2.48, 1.35698}, {-2.94, 1.12}}},
        .parts = looseParts(),
        .phases = phases(),
        .nextPlace = {3.81, -2.37},
    };
    return plan;
}

}  // namespace timberkin::assembly
