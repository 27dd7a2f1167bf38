#include "scenes/assembly/AssemblyPlan.h"

#include <algorithm>

namespace timberkin::assembly {

std::span<const Row> Plan::rows(Work work) const {
    const auto phase = std::ranges::find(phases, work, &Phase::work);
    if (phase == phases.end()) return {};
    return phase->rows;
}

std::vector<Job> Plan::armedJobs() const {
    std::vector<Job> jobs;
    for (const Phase& phase : phases) {
        for (int index = 0; const Row& row : phase.rows) {
            if (row.armed()) jobs.push_back({phase.work, index, row});
            ++index;
        }
    }
    return jobs;
}

const Plan& planFor(int choice) {
    constexpr std::array kPlans{chairPlan, tablePlan, sofaPlan, bedPlan, cabinetPlan};
    return kPlans.at(choice - kChair)();
}

}  // namespace timberkin::assembly
