/*
 * Supplies the cabinet scene's data: four glue rounds, nine parts, then six screws and the six
 * turns that drive them, with no nail or hammer phase. Each turn row repeats the hint, area and
 * snap of the screw row in the same position, so moving a screw means changing both rows. Row
 * flags must differ, or two rows would open together: the parts beyond the run 5 to 10 use 51 to
 * 53, because 11 to 22 belong to the phases. The screws sit where the posts cross the boards
 * "cleg1", "cleg2" and "cleg6".
 */
#include "scenes/assembly/AssemblyPlan.h"

namespace timberkin::assembly {
namespace {

// Areas that serve several rows.
constexpr Area kHole1{-2.61, -1.03, 1.29, 2.34};
// Top right hole, for "n2" and its turn. Its left edge, -1.01, is just clear of kHole1's right
// edge, -1.03, so no pivot position fits both top holes.
constexpr Area kHole2{-1.01, 0.32, 1.43, 2.31};
// Overlaps kHole1 for y between 1.29 and 1.7: a pivot at (-1.8, 1.5) is inside both. The row's
// flag therefore has to decide which hole is meant; the area alone cannot.
constexpr Area kHole3{-2.66, -1.08, 0.77, 1.7};
// Overlaps kHole2 in the same way, but only for y between 1.43 and 1.55. The hint of its rows, at
// y 1.75, lies above the area, so the hint point itself is not a valid drop.
constexpr Area kHole4{-0.8, 0.22, 0.81, 1.55};
// Bottom left hole, level with "cleg6": that board snaps at y -1.15 and "n5" at -1.16. A change to
// the board's snap has to be followed here and in both rows that use this area.
constexpr Area kHole5{-2.52, -1.15, -1.72, -0.69};
// Bottom right hole, for "n6" and the last turn, which is also the last row of the plan. It
// overlaps no other hole area.
constexpr Area kHole6{-0.79, 0.33, -1.69, -0.6};

}  // namespace

// Two posts, the panel "chairf", and the boards "cleg1" to "cleg6" from the top down. It needs no hammer.
const Plan& cabinetPlan() {
    // clang-format off
    static const Plan plan{
        .scene = "scene10",
        .furniture = kCabinet,
        .carcass = "chair",
        .carcassPlace = {-1.03, 0.21},
        .glueSpots = {{{-0.33, 0.63}, {-1.72, 0.03}, {-0.6, -0.56}, {-1.05, -1.08}}},
        .glue = {
        //   object   flag hint            area (x, x, y, y)               snap                reward
            {"glue1", 1,   {-0.38, 1.05},  {-0.64, 0.25, 0.24, 1.11},      {0.12959, 0.94063}, {1, 1, 1}},
            {"glue1", 2,   {-1.76, 0.46},  {-2.066, -1.106, -0.35, 0.452}, {-1.2646, 0.3451},  {2, 2, 2}},
            {"glue1", 3,   {-0.61, -0.11}, {-1.13, 0.01, -1.04, -0.011},   {-0.1435, -0.2613}, {3, 3, 3}},
            {"glue1", 4,   {-1.1, -0.67},  {-1.32, -0.41, -1.46, -0.5},    {-0.5928, -0.7688}, {1, 4, 4}},
        },
        .parts = {
        //    name         flag hint            area (x, x, y, y)            snap              reward      step       placed in the tray        size pulse lying      orders
            {{"chairleft", 5,   {-1.89, 0.65},  {-2.74, -1, -1.74, 2.12},    {-1.8908, 0.21},  {2, 5, 5}}, "step8",   31,    {1.06, -2.7},      1,   1.07, kTurned,   15,    16},
            {{"chairight", 51,  {-0.2, 0.65},   {-1.09, 0.84, -1.7, 2.21},   {-0.173, 0.21},   {3, 6, 6}}, "step8a",  37,    {1.04, -2.97},     1,   1.07, kTurned,   15,    16},
            {{"chairf",    6,   {-1.04, 0.71},  {-2.54, 0.16, -1.26, 1.66},  {-1.0422, 0.21},  {1, 7, 7}}, "step9",   32,    {-3.92, -2.4282},  0.3, 0.4,  kAsFitted, 14,    10},
            {{"cleg1",     7,   {-1.04, 2.25},  {-2.4, 0.035, 1.55, 2.41},   {-0.9954, 1.87},  {2, 8, 8}}, "step10",  33,    {1.9, -2.35},      1,   1.07, kTurned,   50,    14},
            {{"cleg2",     8,   {-1.04, 1.65},  {-2.25, 0.39, 0.8, 1.61},    {-0.9954, 1.23},  {3, 9, 8}}, "step11",  34,    {1.15, -2.03},     1,   1.07, kTurned,   50,    14},
            {{"cleg3",     9,   {-1.04, 1.01},  {-2.18, 0.08, 0.18, 0.95},   {-0.9954, 0.59},  {1, 1, 1}}, "step12",  35,    {-2.1025, -2.96},  1,   1.07, kTurned,   50,    14},
            {{"cleg4",     10,  {-1.04, 0.41},  {-2.11, 0.16, -0.43, 0.37},  {-0.9954, -0.02}, {2, 2, 2}}, "step13",  36,    {-0.1, -2.39},     1,   1.07, kTurned,   50,    14},
            {{"cleg5",     52,  {-1.04, -0.26}, {-2.47, 0.07, -0.99, -0.15}, {-0.9954, -0.62}, {3, 3, 3}}, "step12a", 38,    {-2.083, -2.1406}, 1,   1.07, kTurned,   50,    14},
            {{"cleg6",     53,  {-1.04, -0.72}, {-2.14, 0.07, -1.58, -0.74}, {-0.9954, -1.15}, {1, 4, 4}}, "step13a", 39,    {-2.1274, -2.59},  1,   1.07, kTurned,   50,    14},
        },
        .phases = {
            {Work::screws, {
            //   name  flag hint            area    snap             reward
                {"n1", 11,  {-1.93, 2.22},  kHole1, {-1.889, 1.871}, {2, 5, 5}},
                {"n2", 12,  {-0.18, 2.22},  kHole2, {-0.175, 1.915}, {2, 6, 6}},
                {"n3", 13,  {-1.82, 1.75},  kHole3, {-1.806, 1.274}, {3, 7, 7}},
                {"n4", 14,  {-0.3, 1.75},   kHole4, {-0.272, 1.274}, {1, 1, 1}},
                {"n5", 15,  {-1.87, -0.74}, kHole5, {-1.85, -1.16},  {2, 2, 2}},
                {"n6", 16,  {-0.33, -0.74}, kHole6, {-0.272, -1.16}, {3, 3, 3}},
            }},
            {Work::turns, {
            //   object   flag hint            area    snap             reward
                {"screw", 17,  {-1.93, 2.22},  kHole1, {-1.889, 1.871}, {1, 3, 2}},
                {"screw", 18,  {-0.18, 2.22},  kHole2, {-0.175, 1.915}, {2, 5, 5}},
                {"screw", 19,  {-1.82, 1.75},  kHole3, {-1.806, 1.274}, {3, 3, 3}},
                {"screw", 20,  {-0.3, 1.75},   kHole4, {-0.272, 1.274}, {1, 2, 6}},
                {"screw", 21,  {-1.87, -0.74}, kHole5, {-1.85, -1.16},  {2, 1, 3}},
                {"screw", 22,  {-0.33, -0.74}, kHole6, {-0.272, -1.16}, {1, 3, 2}},
            }},
        },
        .firstTurningFlag = 61,
        .screwdriverRest = {3.33, 0.17},
        .logsTouches = true,
        .firstGlueDropsCollider = true,
    };
    // clang-format on
    return plan;
}

}  // namespace timberkin::assembly
