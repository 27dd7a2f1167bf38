/*
 * Works out the step names that tie a plan's rows to the scene's steps, and looks up plans and
 * their armed rows. The drag and the scene both build their steps from jobs(), so the numbers
 * agree only while both use it.
 */
#include "scenes/assembly/AssemblyPlan.h"

#include <algorithm>

namespace timberkin::assembly {
namespace {

int stepsOf(Work work) {
    return work == Work::hammering ? 4 : 2;
}

bool fastens(Work work) {
    return work == Work::screws || work == Work::nails;
}

}  // namespace

std::string stepName(int number) {
    return concat("step", number);
}

std::span<const Row> Plan::rows(Work work) const {
    if (work == Work::glue) return glue;
    const auto phase = std::ranges::find(phases, work, &Phase::work);
    if (phase == phases.end()) return {};
    return phase->rows;
}

std::vector<Job> Plan::jobs() const {
    std::vector<Job> jobs;
    for (int index = 0; const Row& row : glue) {
        // The job refers to the plan's own row, so the plan must outlive it.
        jobs.push_back({.work = Work::glue, .index = index++, .row = row, .done = stepName(kPourStep)});
    }
    for (int index = 0; const Part& part : parts) {
        jobs.push_back(
            {.work = Work::parts, .index = index++, .row = part.row, .done = std::string(part.step)});
    }

    const auto numbered = std::ssize(jobs);
    int number = kCheckPartsStep;
    for (const Phase& phase : phases) {
        for (int index = 0; const Row& row : phase.rows) {
            jobs.push_back({.work = phase.work, .index = index++, .row = row, .first = number});
            number += stepsOf(phase.work);
        }
    }
    // A second pass, because a job needs the first step of the one after it. Two screws and then
    // two turns start at 14, 16, 18 and 20: the second screw's drop runs "step18", and the first
    // turn ends with "step19", then "step20".
    for (auto job = jobs.begin() + numbered; job != jobs.end(); ++job) {
        const auto next = std::next(job);
        job->then = next == jobs.end() ? "loadscene" : stepName(next->first);
        job->done = fastens(job->work) ? job->then : stepName(job->first + 1);
    }
    return jobs;
}

std::vector<Job> Plan::armedJobs() const {
    std::vector<Job> armed;
    for (const Job& job : jobs()) {
        if (job.row.armed()) armed.push_back(job);
    }
    return armed;
}

const Plan& planFor(int choice) {
    constexpr std::array kPlans{chairPlan, tablePlan, sofaPlan, bedPlan, cabinetPlan};
    // The plans must stand in the order of the furniture numbers, counted from kChair. A smaller
    // number wraps round to a huge index, so at() throws for it too.
    return kPlans.at(choice - kChair)();
}

}  // namespace timberkin::assembly
