#include "scenes/assembly/AssemblyPlan.h"

namespace timberkin::assembly {
namespace {

// Areas that serve several rows.
constexpr Area kLeftGlue{-3.335, -2.054, 0.8767, 1.622};
constexpr Area kCarcass{-3.53, 1.14, -1.36, 1.63};
constexpr Area kLeftEnd{-3.82, -1.13, 0.858, 2.3};
constexpr Area kRightEnd{-0.28, 1.04, 0.83, 2.11};

}  // namespace

const Plan& tablePlan() {
    // clang-format off
    static const Plan plan{
        .scene = "scene6",
        .furniture = kTable,
        .carcass = "table",
        .carcassPlace = {-1.11, 0.07},
        .glueSpots = {{{0.70043, 1.12}, {0.37668, 1.35698}, {-2.48, 1.35698}, {-2.94, 1.12}}},
        .glue = {
        //   object   flag hint                area (x, x, y, y)             snap                reward
            {"glue1", 1,   {0.67538, 1.61064}, {0.357, 1.235, 0.707, 1.335}, {1.15527, 1.42286}, {1, 1, 1}},
            {"glue1", 2,   {0.330486, 1.86},   {-0.05, 0.67, 0.97, 1.78},    {0.83562, 1.65583}, {2, 2, 2}},
            {"glue1", 3,   {-2.49, 1.86},      kLeftGlue,                    {-2.02, 1.65583},   {3, 3, 3}},
            {"glue1", 4,   {-2.953, 1.5751},   kLeftGlue,                    {-2.4859, 1.42868}, {1, 4, 4}},
        },
        .parts = {
        //    name      flag hint           area (x, x, y, y) snap             reward      step      placed in the tray         size pulse lying      orders
            {{"top",    5,   {-1.24, 1.78}, kCarcass,         {-1.11, 1.16},   {2, 5, 5}}, "step8",  31,    {-2.5382, -2.1764}, 1,   1.07, kAsFitted, 15,    {}},
            {{"tablef", 6,   {-1.24, 1.34}, kCarcass,         {-1.1405, 0.85}, {1, 6, 6}}, "step9",  32,    {-2.5291, -2.6313}, 1,   1.07, kAsFitted, 14,    {}},
            {{"leg1",   7,   {-3.02, 0.48}, kCarcass,         {-3, -0.24},     {2, 7, 7}}, "step10", 33,    {1.86654, -2.4794}, 1,   1.07, kTurned,   50,    12},
            {{"leg2",   8,   {-2.48, 0.48}, kCarcass,         {-2.474, -0.1},  {3, 8, 8}}, "step11", 34,    {-2.6326, -2.9742}, 1,   1.07, kTurned,   50,    12},
            {{"leg3",   9,   {0.15, 0.48},  kCarcass,         {0.20831, -0.1}, {1, 1, 1}}, "step12", 35,    {0.91, -2.8552},    1,   1.07, kTurned,   50,    12},
            {{"leg4",   10,  {0.77, 0.48},  kCarcass,         {0.78, -0.21},   {2, 2, 2}}, "step13", 36,    {0.7685, -2.1132},  1,   1.07, kTurned,   50,    12},
        },
        .phases = {
            {Work::screws, {
            //   name  flag hint             area (x, x, y, y)               snap                reward
                {"n1", 11,  {-3.0175, 1.44}, {-3.234, -2.752, 0.603, 1.107}, {-2.9918, 0.86345}, {3, 3, 3}},
                {"n2", 12,  {0.7, 1.44},     {0.526, 0.935, 0.588, 1.083},   {0.743, 0.86345},   {1, 4, 4}},
            }},
            {Work::turns, {
            //   object   flag hint             area (x, x, y, y)             snap                reward
                {"screw", 13,  {-3.0175, 1.44}, {-3.62, -2.59, 0.603, 1.123}, {-2.9918, 0.86345}, {1, 9, 2}},
                {"screw", 14,  {0.7, 1.44},     {0.19, 1.23, 0.6, 1.18},      {0.743, 0.86345},   {2, 8, 3}},
            }},
            {Work::nails, {
            //   name  flag hint                area (x, x, y, y)               snap              reward
                {"n3", 15,  {-2.92, 2.039},     {-3.208, -2.563, 0.796, 1.402}, {-2.9258, 1.37},  {1, 5, 5}},
                {"n4", 16,  {-2.4665, 2.20094}, {-2.79, -2.13, 1.17, 1.74},     {-2.5312, 1.553}, {2, 6, 6}},
                {"n5", 17,  {0.23788, 2.2176},  {-0.17, 0.61, 1.09, 1.91},      {0.21658, 1.553}, {3, 7, 7}},
                {"n6", 18,  {0.4808, 1.96612},  {0.19, 0.9, 0.83, 1.683},       {0.462, 1.38901}, {1, 8, 8}},
            }},
            {Work::hammering, {
            //   object    flag hint                area       snap                reward
                {"hammer", 19,  {-2.92, 2.039},     kLeftEnd,  {-1.7, 1.18806},    {2, 2, 2}},
                {"hammer", 20,  {-2.4665, 2.20094}, kLeftEnd,  {-1.246, 1.1905},   {3, 3, 3}},
                {"hammer", 21,  {0.23788, 2.2176},  kRightEnd, {1.4488, 1.2067},   {1, 7, 7}},
                {"hammer", 22,  {0.4808, 1.96612},  kRightEnd, {1.70641, 1.17161}, {2, 2, 2}},
            }},
        },
        .nextPlace = {3.81, -2.37},
    };
    // clang-format on
    return plan;
}

}  // namespace timberkin::assembly
