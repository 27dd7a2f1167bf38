/*
 * Supplies the chair scene's data: four glue rounds, ten parts, then two screws, two turns, four
 * nails and four hammer rows. A drop is tested in every frame of a drag, so an object is taken as
 * soon as its pivot enters the area while the flag is set, not when the finger lifts. An area must
 * therefore keep clear of the place where its object starts. Several areas here are wide and serve
 * many rows, which leaves it to the flags and to each row's own snap to put the right object in
 * the right place.
 */
#include "scenes/assembly/AssemblyPlan.h"

namespace timberkin::assembly {
namespace {

// Areas that serve several rows.
constexpr Area kBack{-2.6, -0.4, -0.1, 1.87};
// Serves "cleg1", "cleg2" and "cleg4"; "cleg3" has a narrower area of its own. A leg may enter
// anywhere in this strip and still gets its own snap: "cleg2" entering at x 0 goes to -2.23. The
// tray places, near y -2.5, lie below the bottom edge of -1.532.
constexpr Area kLegs{-2.598, 1.492, -1.532, -0.174};
// Covers both upper glue spots, for rounds 3 and 4. The bottle snaps about 0.45 to the right of
// its spot and 0.29 above it, so round 3 ends at x -0.5502, only just inside the right edge of
// -0.51.
constexpr Area kBackGlue{-2.6, -0.51, 0.39, 1.83};
// For "n1" and its turn, where "chair1st" meets "chairleft". It is little more than half a unit
// wide, so it asks for more careful aim than the part areas.
constexpr Area kHole1{-2.284, -1.7382, 1.141, 1.646};
// For "n2" and its turn, on the "chairight" side. The gap from -1.7382 to -1.244 between the two
// holes belongs to neither.
constexpr Area kHole2{-1.244, -0.809, 1.1951, 1.672};
// Serves all four nails and all four hammer rows. The hammer snaps about 1.2 to the right of the
// nail and 0.3 below it, so its last two snaps, at x 0.10983 and 0.23127, lie outside this area
// while the nails' snaps are inside.
constexpr Area kSeat{-2.92, -0.55, -0.52, 0.51};

}  // namespace

// The placed flags are game state that outlives a scene: "chair2nd" uses 40, which scene7 clears
// before the scene is created. If that number changes here, scene7 has to change with it. The row
// flags 25 to 28 of the last four parts avoid 11 to 22, which the phases use.
const Plan& chairPlan() {
    // clang-format off
    static const Plan plan{
        .scene = "scene7",
        .furniture = kChair,
        .carcass = "chair",
        .carcassPlace = {-1.57, 0.07},
        .glueSpots = {{{-1.037, 0.022}, {-2.026, 0.084}, {-1.008, 1.05}, {-1.983, 1.02}}},
        .glue = {
        //   object   flag hint                area (x, x, y, y)               snap                reward
            {"glue1", 1,   {-1.0699, 0.49963}, {-1.23, -0.88, -0.197, 0.13},   {-0.5753, 0.32},    {1, 1, 1}},
            {"glue1", 2,   {-2.043, 0.579},    {-2.27, -1.786, -0.099, 0.191}, {-1.5576, 0.3824},  {2, 2, 2}},
            {"glue1", 3,   {-1.054, 1.496},    kBackGlue,                      {-0.5502, 1.34309}, {3, 3, 3}},
            {"glue1", 4,   {-2.027, 1.496},    kBackGlue,                      {-1.5305, 1.30733}, {1, 4, 4}},
        },
        .parts = {
        //    name         flag hint                area (x, x, y, y)                 snap                 reward      step       placed in the tray       size pulse lying      orders
            {{"chairtop",  5,   {-1.5324, 0.47492}, {-2.516, -0.774, -0.288, 0.322},  {-1.5346, -0.0022},  {2, 5, 5}}, "step8",   31,    {0.61, -2.45},    1,   1.07, kAsFitted, 15,    {}},
            {{"chairf",    6,   {-1.5324, 0.252},   {-2.534, -0.745, -0.534, -0.087}, {-1.5419, -0.2978},  {3, 6, 6}}, "step9",   32,    {0.65, -2.91},    1,   1.07, kAsFitted, 14,    {}},
            {{"cleg1",     7,   {-0.8782, -0.3064}, kLegs,                            {-0.897, -0.9198},   {1, 7, 7}}, "step10",  33,    {2.49, -2.49},    1,   1.07, kTurned,   50,    12},
            {{"cleg2",     8,   {-2.282, -0.3064},  kLegs,                            {-2.23, -0.9112},    {2, 8, 8}}, "step11",  34,    {2.17, -2.48},    1,   1.07, kTurned,   50,    12},
            {{"cleg3",     9,   {-1.1173, -0.1787}, {-1.381, -0.476, -1.532, -0.14},  {-1.0477, -0.6414},  {3, 3, 3}}, "step12",  35,    {1.9, -2.5},      1,   1.07, kTurned,   50,    12},
            {{"cleg4",     10,  {-2.099, -0.1787},  kLegs,                            {-2.076, -0.571},    {1, 1, 1}}, "step13",  36,    {1.66, -2.51},    1,   1.07, kTurned,   50,    12},
            {{"chair1st",  25,  {-1.46, 2.05},      kBack,                            {-1.5408, 1.445155}, {2, 2, 2}}, "step10a", 37,    {-1.5408, -2.74}, 1,   1.07, kTurned,   50,    12},
            {{"chair2nd",  26,  {-1.46, 1.51},      kBack,                            {-1.5379, 0.92486},  {3, 3, 3}}, "step11a", 40,    {-1.5379, -2.16}, 1,   1.07, kTurned,   50,    12},
            {{"chairleft", 27,  {-2.01, 1.03},      kBack,                            {-1.9859, 0.87966},  {1, 5, 5}}, "step12a", 38,    {-3.23, -2.65},   1,   1.07, kTurned,   50,    12},
            {{"chairight", 28,  {-1.06, 1.03},      kBack,                            {-1.024, 0.88474},   {2, 6, 6}}, "step13a", 39,    {-3.3, -2.38},    1,   1.07, kTurned,   50,    12},
        },
        .phases = {
            {Work::screws, {
            //   name  flag hint                area    snap                  reward
                {"n1", 11,  {-2.0112, 1.94315}, kHole1, {-1.993, 1.428},      {3, 7, 7}},
                {"n2", 12,  {-1.07, 1.94315},   kHole2, {-1.030067, 1.45836}, {2, 6, 6}},
            }},
            {Work::turns, {
            //   object   flag hint                area    snap                 reward
                {"screw", 13,  {-2.0112, 1.94315}, kHole1, {-1.993, 1.428},     {1, 3, 2}},
                {"screw", 14,  {-1.07, 1.94315},   kHole2, {-1.03008, 1.45836}, {2, 1, 1}},
            }},
            {Work::nails, {
            //   name  flag hint              area   snap                reward
                {"n3", 15,  {-2.0671, 0.818}, kSeat, {-2.0738, 0.283},   {1, 8, 8}},
                {"n4", 16,  {-2.235, 0.515},  kSeat, {-2.2315, 0.015},   {2, 7, 7}},
                {"n5", 17,  {-1.102, 0.746},  kSeat, {-1.08, 0.278},     {3, 6, 6}},
                {"n6", 18,  {-1.014, 0.555},  kSeat, {-0.9769, 0.06416}, {1, 2, 3}},
            }},
            {Work::hammering, {
            //   object    flag hint              area   snap                reward
                {"hammer", 19,  {-2.0671, 0.818}, kSeat, {-0.8617, -0.0107}, {2, 2, 2}},
                {"hammer", 20,  {-2.235, 0.515},  kSeat, {-1.0101, -0.2895}, {3, 3, 2}},
                {"hammer", 21,  {-1.102, 0.746},  kSeat, {0.10983, -0.0241}, {1, 5, 5}},
                {"hammer", 22,  {-1.014, 0.555},  kSeat, {0.23127, -0.267},  {2, 6, 6}},
            }},
        },
        .parksTurningSprite = false,
    };
    // clang-format on
    return plan;
}

}  // namespace timberkin::assembly
