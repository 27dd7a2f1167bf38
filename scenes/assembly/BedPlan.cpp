/*
 * Supplies the bed scene's data: where each object goes, which flag opens its row and which praise
 * it earns. The script in AssemblyScene takes the rows through four glue rounds, then six parts,
 * then the phases in the order listed: two screws, two turns, four nails and four hammer rows. Row
 * order matters, because the steps after the parts are numbered straight through the rows, so an
 * inserted row renumbers the steps behind it. The phases also come in pairs: the first turn goes
 * to the hole of the first screw, and the first hammer row to the first nail.
 */
#include "scenes/assembly/AssemblyPlan.h"

namespace timberkin::assembly {
namespace {

// Areas that serve several rows.
constexpr Area kLeftLegs{-4.32, -2.55, -1.22, 1.34};
// Takes "cleg1" and "cleg3". The area does not tell them apart: each leg goes by its own row's
// flag and snap. The bottom edge, -0.69, stays well above both tray places, at about y -2.1, so a
// leg is not accepted where it starts.
constexpr Area kRightLegs{-0.23, 1.425, -0.69, 1.99};
// Serves "n1" and the first turn. A pivot at (-3.5, 0.2) is inside, but the hint point (-3.74,
// 0.66) is not, since 0.66 is above the top edge of 0.65.
constexpr Area kHole1{-4.41, -3.15, -0.28, 0.65};
// Serves "n2" and the second turn, whose snaps differ by less than 0.01, so one area fits both.
constexpr Area kHole2{-0.08, 1.03, -0.28, 0.7};
// Holds the snaps of "n3" and "n4" but not those of the hammer rows that share it. The hammer
// snaps about 1.2 to the right of its nail and 0.4 below: -2.8398 for "n3" becomes -1.67252, past
// the right edge of -2.42.
constexpr Area kLeftNails{-3.72, -2.42, 0.49, 1.55};
// Serves "n5", "n6" and the last two hammer rows.
constexpr Area kRightNails{-0.98, 0.47, 0.36, 1.65};

}  // namespace

// The plan must be static, since AssemblyScene keeps only a reference to it. Designated fields
// have to follow the order in which Plan declares them, and a field left out takes its default.
const Plan& bedPlan() {
    // clang-format off
    static const Plan plan{
        .scene = "scene9",
        .furniture = kBed,
        .carcass = "chair",
        .carcassPlace = {-1.57, 0.42},
        .glueSpots = {{{0.379, 1.441}, {0.754, 0.693}, {-3.475, 0.592}, {-3.908, -0.009}}},
        .glue = {
        //   object   flag hint             area (x, x, y, y)              snap                reward
            {"glue1", 1,   {0.329, 1.82},   {-0.106, 1.134, 1.024, 2.183}, {0.8858, 1.75571},  {1, 2, 2}},
            {"glue1", 2,   {0.691, 1.105},  {0.192, 1.771, 0.252, 1.309},  {1.24492, 0.99683}, {2, 1, 1}},
            {"glue1", 3,   {-3.501, 1.105}, {-4.14, -2.87, 0.09, 0.82},    {-3.0077, 0.89378}, {3, 3, 3}},
            {"glue1", 4,   {-3.94, 0.39},   {-4.39, -3.44, -0.4, 0.22},    {-3.4425, 0.3119},  {1, 4, 4}},
        },
        .parts = {
        //    name        flag hint                area (x, x, y, y)           snap                reward      step      placed in the tray         size pulse lying      orders
            {{"chairtop", 5,   {-1.8412, 1.34911}, {-4.35, 0.61, -0.44, 1.62}, {-1.6665, 0.94544}, {2, 5, 5}}, "step8",  31,    {-3.04, -2.18},     0.5, 0.6,  kAsFitted, 15,    14},
            {{"chairf",   6,   {-1.8412, 0.69},    {-3.01, -0.33, 0.12, 2.73}, {-1.7427, 0.29228}, {3, 6, 6}}, "step9",  32,    {-3.09, -2.76},     0.5, 0.6,  kAsFitted, 14,    15},
            {{"cleg1",    7,   {0.38, 1.53},       kRightLegs,                 {0.42756, 0.89839}, {1, 7, 7}}, "step10", 33,    {-0.5586, -2.1627}, 1,   0.6,  kTurned,   50,    12},
            {{"cleg2",    8,   {-3.43, 1.15},      kLeftLegs,                  {-3.4163, 0.32021}, {2, 8, 8}}, "step11", 34,    {1.53701, -2.9098}, 1,   1.07, kTurned,   50,    12},
            {{"cleg3",    9,   {0.71, 1.15},       kRightLegs,                 {0.71187, 0.47192}, {3, 9, 6}}, "step12", 35,    {1.656, -2.137},    1,   0.6,  kTurned,   50,    16},
            {{"cleg4",    10,  {-3.97, 0.57},      kLeftLegs,                  {-3.9124, -0.0377}, {1, 1, 1}}, "step13", 36,    {-0.679, -2.9396},  1,   1.07, kTurned,   50,    16},
        },
        .phases = {
            {Work::screws, {
            //   name  flag hint           area    snap             reward
                {"n1", 11,  {-3.74, 0.66}, kHole1, {-3.734, 0.155}, {2, 2, 2}},
                {"n2", 12,  {0.48, 0.74},  kHole2, {0.512, 0.265},  {3, 3, 3}},
            }},
            {Work::turns, {
            //   object   flag hint           area    snap                reward
                {"screw", 13,  {-3.74, 0.66}, kHole1, {-3.74, 0.17},      {1, 3, 2}},
                {"screw", 14,  {0.48, 0.74},  kHole2, {0.51323, 0.27224}, {2, 2, 6}},
            }},
            {Work::nails, {
            //   name  flag hint           area         snap              reward
                {"n3", 15,  {-2.83, 1.74}, kLeftNails,  {-2.8398, 1.167}, {1, 1, 1}},
                {"n4", 16,  {-3.25, 1.46}, kLeftNails,  {-3.2666, 0.987}, {2, 2, 2}},
                {"n5", 17,  {-0.44, 1.7},  kRightNails, {-0.463, 1.249},  {3, 3, 3}},
                {"n6", 18,  {-0.03, 1.5},  kRightNails, {-0.029, 1.032},  {2, 4, 4}},
            }},
            {Work::hammering, {
            //   object    flag hint           area         snap                 reward
                {"hammer", 19,  {-2.83, 1.74}, kLeftNails,  {-1.67252, 0.78566}, {1, 5, 5}},
                {"hammer", 20,  {-3.25, 1.46}, kLeftNails,  {-2.0796, 0.61764},  {3, 6, 6}},
                {"hammer", 21,  {-0.44, 1.7},  kRightNails, {0.72871, 0.88255},  {1, 7, 7}},
                {"hammer", 22,  {-0.03, 1.5},  kRightNails, {1.17751, 0.6682},   {2, 2, 2}},
            }},
        },
        .nextColour = kByteWhite,
        .logsTouches = true,
        .firstGlueDropsCollider = true,
    };
    // clang-format on
    return plan;
}

}  // namespace timberkin::assembly
