#pragma once

#include <array>

#include "scenes/common/DragScript.h"

namespace timberkin {

// One tool of the tidying scene, and its place on the board.
struct TidyRow {
    std::string_view item;
    std::string_view outline;
    StepFlag armed;
    StepFlag placed;
    Area area;
    Reward reward;
    std::string_view step;  // of the scene, run when the tool is in place
};

// clang-format off
constexpr std::array<TidyRow, 9> kTidyRows{{
    // item   outline  armed        placed        drop area (x, x, y, y)            reward     step
    {"item1", "it1",   stepFlag(1), stepFlag(21), {-2.795, -1.084,  0.139,  1.204}, {1, 1, 1}, "step2"},
    {"item2", "it2",   stepFlag(2), stepFlag(22), {-2.964, -1.044,  0.906,  2.368}, {2, 2, 2}, "step3"},
    {"item3", "it3",   stepFlag(3), stepFlag(23), {-3,     -1.591, -1.78,  -0.775}, {3, 3, 3}, "step4"},
    {"item4", "it4",   stepFlag(4), stepFlag(24), {-0.76,   0.56,   0.08,   1.25},  {1, 4, 4}, "step5"},
    {"item5", "it5",   stepFlag(5), stepFlag(25), {-1.05,   0.64,   1.1,    2.28},  {2, 5, 5}, "step6"},
    {"item6", "it6",   stepFlag(6), stepFlag(26), {-0.95,   0.69,  -0.65,   0.33},  {3, 6, 6}, "step7"},
    {"item7", "it7",   stepFlag(7), stepFlag(27), {-0.61,   0.87,  -1.78,  -0.66},  {1, 7, 7}, "step8"},
    {"item8", "it8",   stepFlag(8), stepFlag(28), {-2.83,  -1.14,  -0.73,   0.2},   {2, 8, 8}, "step9"},
    {"item9", "it9",   stepFlag(9), stepFlag(29), {-1.8,   -0.41,  -1.8,   -0.74},  {3, 1, 1}, "step10"},
}};
// clang-format on

// Carries a tool to its outline, which shows faintly while the tool is held.
class drag11 : public DragScript {
public:
    explicit drag11(const TidyRow& row) : row_(row) {}

private:
    void pressRows() override;
    void dropRows() override;
    void releaseRows() override;

    const TidyRow& row_;
};

}  // namespace timberkin
