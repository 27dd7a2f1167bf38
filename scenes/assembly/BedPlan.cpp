#include "scenes/assembly/AssemblyPlan.h"

namespace timberkin::assembly {
namespace {

// Areas that serve several rows.
constexpr Area kLeftLegs{-4.32, -2.55, -1.22, 1.34};
constexpr Area kRightLegs{-0.23, 1.425, -0.69, 1.99};
constexpr Area kHole1{-4.41, -3.15, -0.28, 0.65};
constexpr Area kHole2{-0.08, 1.03, -0.28, 0.7};
constexpr Area kLeftNails{-3.72, -2.42, 0.49, 1.55};
constexpr Area kRightNails{-0.98, 0.47, 0.36, 1.65};

// clang-format off
std::vector<Part> looseParts() {
    return {
    //   name        in the tray         size pulse lying      flag orders
        {"chairtop", {-3.04, -2.18},     0.5, 0.6,  kAsFitted, 31,  15,    14},
        {"chairf",   {-3.09, -2.76},     0.5, 0.6,  kAsFitted, 32,  14,    15},
        {"cleg1",    {-0.5586, -2.1627}, 1,   0.6,  kTurned,   33,  50,    12},
        {"cleg2",    {1.53701, -2.9098}, 1,   1.07, kTurned,   34,  50,    12},
        {"cleg3",    {1.656, -2.137},    1,   0.6,  kTurned,   35,  50,    16},
        {"cleg4",    {-0.679, -2.9396},  1,   1.07, kTurned,   36,  50,    16},
    };
}

std::vector<Phase> phases() {
    const Phase glue{Work::glue, {
    //   object   flag hint             area (x, x, y, y)              snap                step     reward
        {"glue1", 1,   {0.329, 1.82},   {-0.106, 1.134, 1.024, 2.183}, {0.8858, 1.75571},  "step2", {1, 2, 2}},
        {"glue1", 2,   {0.691, 1.105},  {0.192, 1.771, 0.252, 1.309},  {1.24492, 0.99683}, "step2", {2, 1, 1}},
        {"glue1", 3,   {-3.501, 1.105}, {-4.14, -2.87, 0.09, 0.82},    {-3.0077, 0.89378}, "step2", {3, 3, 3}},
        {"glue1", 4,   {-3.94, 0.39},   {-4.39, -3.44, -0.4, 0.22},    {-3.4425, 0.3119},  "step2", {1, 4, 4}},
    }};
    const Phase parts{Work::parts, {
    //   object      flag hint                area (x, x, y, y)           snap                step      reward
        {"chairtop", 5,   {-1.8412, 1.34911}, {-4.35, 0.61, -0.44, 1.62}, {-1.6665, 0.94544}, "step8",  {2, 5, 5}},
        {"chairf",   6,   {-1.8412, 0.69},    {-3.01, -0.33, 0.12, 2.73}, {-1.7427, 0.29228}, "step9",  {3, 6, 6}},
        {"cleg1",    7,   {0.38, 1.53},       kRightLegs,                 {0.42756, 0.89839}, "step10", {1, 7, 7}},
        {"cleg2",    8,   {-3.43, 1.15},      kLeftLegs,                  {-3.4163, 0.32021}, "step11", {2, 8, 8}},
        {"cleg3",    9,   {0.71, 1.15},       kRightLegs,                 {0.71187, 0.47192}, "step12", {3, 9, 6}},
        {"cleg4",    10,  {-3.97, 0.57},      kLeftLegs,                  {-3.9124, -0.0377}, "step13", {1, 1, 1}},
    }};
    const Phase screws{Work::screws, {
    //   name  flag hint           area    snap             step      reward
        {"n1", 11,  {-3.74, 0.66}, kHole1, {-3.734, 0.155}, "step16", {2, 2, 2}},
        {"n2", 12,  {0.48, 0.74},  kHole2, {0.512, 0.265},  "step18", {3, 3, 3}},
    }};
    const Phase turns{Work::turns, {
    //   object   flag hint           area    snap                step      reward
        {"screw", 13,  {-3.74, 0.66}, kHole1, {-3.74, 0.17},      "step19", {1, 3, 2}},
        {"screw", 14,  {0.48, 0.74},  kHole2, {0.51323, 0.27224}, "step21", {2, 2, 6}},
    }};
    const Phase nails{Work::nails, {
    //   name  flag hint           area         snap              step      reward
        {"n3", 15,  {-2.83, 1.74}, kLeftNails,  {-2.8398, 1.167}, "step24", {1, 1, 1}},
        {"n4", 16,  {-3.25, 1.46}, kLeftNails,  {-3.2666, 0.987}, "step26", {2, 2, 2}},
        {"n5", 17,  {-0.44, 1.7},  kRightNails, {-0.463, 1.249},  "step28", {3, 3, 3}},
        {"n6", 18,  {-0.03, 1.5},  kRightNails, {-0.029, 1.032},  "step30", {2, 4, 4}},
    }};
    const Phase hammering{Work::hammering, {
    //   object    flag hint           area         snap                 step      reward
        {"hammer", 19,  {-2.83, 1.74}, kLeftNails,  {-1.67252, 0.78566}, "step31", {1, 5, 5}},
        {"hammer", 20,  {-3.25, 1.46}, kLeftNails,  {-2.0796, 0.61764},  "step35", {3, 6, 6}},
        {"hammer", 21,  {-0.44, 1.7},  kRightNails, {0.72871, 0.88255},  "step39", {1, 7, 7}},
        {"hammer", 22,  {-0.03, 1.5},  kRightNails, {1.17751, 0.6682},   "step43", {2, 2, 2}},
    }};
    return {glue, parts, screws, turns, nails, hammering};
}
// clang-format on

}  // namespace

const Plan& bedPlan() {
    static const Plan plan{
        .scene = "scene9",
        .furniture = kBed,
        .carcass = "chair",
        .carcassPlace = {-1.57, 0.42},
        .glueSpots = {{{0.379, 1.441}, {0.754, 0.693}, {-3.475, 0.592}, {-3.908, -0.009}}},
        .parts = looseParts(),
        .phases = phases(),
        .nextColour = kByteWhite,
        .logsTouches = true,
        .firstGlueDropsCollider = true,
    };
    return plan;
}

}  // namespace timberkin::assembly
