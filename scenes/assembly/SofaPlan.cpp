#include "scenes/assembly/AssemblyPlan.h"

namespace timberkin::assembly {
namespace {

// Areas that serve several rows.
constexpr Area kHole1{-3.88, -2.55, -0.82, 0.39};
constexpr Area kHole2{-0.8, 0.71, -0.78, 0.58};
constexpr Area kLeftNails{-4.01, -2.04, 0.16, 1.95};
constexpr Area kRightNails{-0.79, 0.58, 0.36, 1.98};

}  // namespace

// "chairtop" is the seat and "chairf" the back; "cleg1" and "cleg3" are the arms.
const Plan& sofaPlan() {
    // clang-format off
    static const Plan plan{
        .scene = "scene8",
        .furniture = kSofa,
        .carcass = "chair",
        .carcassPlace = {-1.57, 0.42},
        .glueSpots = {{{0.1, 0.643}, {-1.67, -0.334}, {-1.64, 1.47}, {-3.24, 0.53}}},
        .glue = {
        //   object   flag hint           area (x, x, y, y)            snap                reward
            {"glue1", 1,   {0.06, 1.03},  {-0.72, 0.75, -0.17, 1.2},   {0.55562, 0.95255}, {1, 1, 1}},
            {"glue1", 2,   {-1.7, 0.13},  {-2.44, -0.87, -0.88, 0.09}, {-1.2085, -0.0334}, {2, 2, 2}},
            {"glue1", 3,   {-1.7, 1.91},  {-2.46, -1.03, 0.78, 1.98},  {-1.1793, 1.77423}, {3, 3, 3}},
            {"glue1", 4,   {-3.28, 1.04}, {-3.81, -2.74, -0.07, 0.93}, {-2.7795, 0.83324}, {1, 4, 4}},
        },
        .parts = {
        //    name        flag hint            area (x, x, y, y)             snap                reward      step      placed in the tray       size pulse lying      orders
            {{"chairtop", 5,   {-1.71, 0.21},  {-3.4, 0.44, -0.92, 0.24},    {-1.5635, -0.3258}, {2, 5, 5}}, "step8",  31,    {-3.92, -2.32},   0.5, 0.6,  kAsFitted, 15,    11},
            {{"chairf",   6,   {-1.71, 1.78},  {-3.01, -0.33, 0.12, 2.73},   {-1.5906, 1.27135}, {3, 6, 6}}, "step9",  32,    {-2.0824, -2.52}, 0.5, 0.6,  kAsFitted, 14,    11},
            {{"cleg1",    7,   {0.14, 0.7},    {-0.8, 0.85, -1.25, 1.15},    {-0.1217, 0.13792}, {1, 7, 7}}, "step10", 33,    {1.17, -2.34},    0.5, 0.6,  kTurned,   50,    12},
            {{"cleg2",    8,   {0, -0.75},     {-0.68, 0.54, -1.62, -0.79},  {0.03, -1.243},     {2, 8, 8}}, "step11", 34,    {2.36, -2.25},    1,   1.07, kTurned,   50,    12},
            {{"cleg3",    9,   {-3.18, 0.32},  {-3.84, -2.33, -1.35, 1.171}, {-2.9762, -0.0661}, {3, 9, 9}}, "step12", 35,    {-0.49, -2.41},   0.5, 0.6,  kTurned,   50,    12},
            {{"cleg4",    10,  {-3.11, -1.04}, {-3.73, -2.54, -1.71, -0.95}, {-3.0576, -1.4291}, {1, 1, 1}}, "step13", 36,    {2.33, -2.69},    1,   1.07, kTurned,   50,    12},
        },
        .phases = {
            {Work::screws, {
            //   name  flag hint           area    snap              reward
                {"n1", 11,  {-3.29, 0.35}, kHole1, {-3.255, -0.204}, {2, 2, 2}},
                {"n2", 12,  {0.06, 0.35},  kHole2, {0.083, -0.174},  {3, 3, 3}},
            }},
            {Work::turns, {
            //   object   flag hint           area    snap               reward
                {"screw", 13,  {-3.29, 0.35}, kHole1, {-3.2612, -0.198}, {1, 3, 2}},
                {"screw", 14,  {0.06, 0.35},  kHole2, {0.09, -0.17},     {1, 2, 7}},
            }},
            {Work::nails, {
            //   name  flag hint           area         snap                reward
                {"n3", 15,  {-2.84, 1.79}, kLeftNails,  {-2.8398, 1.29152}, {1, 1, 1}},
                {"n4", 16,  {-3.25, 1.66}, kLeftNails,  {-3.2666, 1.11122}, {2, 2, 2}},
                {"n5", 17,  {-0.32, 2.02}, kRightNails, {-0.3071, 1.48852}, {3, 3, 3}},
                {"n6", 18,  {0.13, 1.82},  kRightNails, {0.12705, 1.27162}, {1, 4, 4}},
            }},
            {Work::hammering, {
            //   object    flag hint           area         snap                reward
                {"hammer", 19,  {-2.84, 1.79}, kLeftNails,  {-1.6759, 0.8967},  {2, 5, 5}},
                {"hammer", 20,  {-3.25, 1.66}, kLeftNails,  {-2.0945, 0.75145}, {3, 6, 6}},
                {"hammer", 21,  {-0.32, 2.02}, kRightNails, {0.87135, 1.11609}, {1, 1, 2}},
                {"hammer", 22,  {0.13, 1.82},  kRightNails, {1.29583, 0.91328}, {2, 7, 7}},
            }},
        },
        .nextColour = kByteWhite,
        .logsTouches = true,
    };
    // clang-format on
    return plan;
}

}  // namespace timberkin::assembly
