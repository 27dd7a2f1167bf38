#pragma once

#include <array>
#include <string_view>

#include "scenes/common/DragScript.h"

// The forest's four cuts and two loads, shared by the scene's script and its drag script.

namespace timberkin::forest {

// One pass of the saw through a trunk.
struct Cut {
    StepFlag armed;    // it is this cut's turn
    StepFlag running;  // the saw has been brought to it and is still held
    std::string_view stepHint;
    Vec2 hint;
    Area dropArea;

    Vec2 snap;  // where the idle saw is put, unseen
    Vec2 start;
    Vec2 end;
    std::string_view mark;        // the dashed line, gone once the saw is through
    std::string_view completion;  // the drag script's step for the end of the cut
    std::string_view sceneStep;   // and the scene's
    Reward reward;
};

// Top and bottom of the first tree, then of the second.
// clang-format off
inline constexpr std::array<Cut, 4> kCuts{{
//   armed        running       step hint  hint                drop area (x, x, y, y)
//       snap             start              end               mark     completion, step  reward
    {stepFlag(1), stepFlag(30), "Arrow1",  {-1.7997, -0.2234}, {-2.421, -1.063, -1.062, -0.193},
         {-0.92, -0.41},  {-0.92, -0.41},    {-1.82, -0.41},   "mark1", "call2", "step3", {2, 1, 4}},
    {stepFlag(2), stepFlag(31), "Arrow1",  {-1.7997, -1.99},   {-3.02, -0.97, -3.25, -2.13},
         {-0.84, -2.37},  {-0.84, -2.37},    {-1.91, -2.37},   "mark2", "call3", "step6", {1, 3, 5}},
    {stepFlag(3), stepFlag(32), "Arrow3",  {4.37, 0.0865},     {3.86, 5.6, -1.29, -0.21},
         {5.43, -0.3872}, {5.41, -0.3872},   {4.23, -0.3872},  "mark3", "call4", "step3", {2, 6, 6}},
    {stepFlag(4), stepFlag(33), "Arrow3",  {4.4, -2.11},       {3.92, 5.26, -2.94, -2.07},
         {5.43, -0.3872}, {5.5637, -2.2813}, {4.144, -2.2813}, "mark4", "call5", "step6", {3, 7, 7}},
}};
// clang-format on

// One log's way onto the truck.
struct Load {
    std::string_view log;
    StepFlag armed;
    std::string_view loadedLog;  // its twin on the truck
    Vec2 truckStop;
    std::string_view doorHint;
    Area dropArea;
    std::string_view sceneStep;
    Reward reward;
};

// clang-format off
inline constexpr std::array<Load, 2> kLoads{{
//   log     armed        loaded   truck stop    door hint drop area (x, x, y, y)      step       reward
    {"log1", stepFlag(7), "logo1", {-0.1, 0.14}, "Arrow5", {-3.52, 0.58, -0.52, 1.57}, "step14a", {1, 1, 1}},
    {"log2", stepFlag(8), "logo2", {8.83, 0.14}, "Arrow6", {5.11, 9.55, -0.83, 1.57},  "step16",  {2, 2, 2}},
}};
// clang-format on

}  // namespace timberkin::forest
