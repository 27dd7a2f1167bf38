#include "scenes/assembly/AssemblyDrag.h"

#include <algorithm>
#include <utility>

namespace timberkin::assembly {
namespace {

// Where a loose screw or the screwdriver waits while another sprite stands in for it.
constexpr Vec2 kOffBoard{6.78, -0.21};

// Where "screw2" is put aside: after a try at the first hole, and at any other.
constexpr Vec2 kAsideFirst{-2.9918, 0.86345};
constexpr Vec2 kAsideLater{0.743, 0.86345};

constexpr float kTurnTime = 3;

// Sorting orders.
constexpr int kInTray = 5;
constexpr int kScrewdriverAtRest = 10;
constexpr int kOnTheWood = 18;
constexpr int kNailOrHammerAtRest = 20;
constexpr int kScrewdriverInHole = 30;
constexpr int kFirstHammering = 40;
constexpr int kPouring = 55;
constexpr int kHeld = 100;
constexpr int kScrewdriverHeld = 170;

// The sprite of the screw that stands in a hole.
std::string screwInHole(const Job& job) {
    return concat("nail", job.index + 1);
}

std::string turnEnd(int hole) {
    return concat("call", hole + 2);
}

}  // namespace

AssemblyDrag::AssemblyDrag(const Plan& plan) : plan_(plan), jobs_(plan.jobs()) {
    addStep("call", [this] { startTurn(); });
    for (const Job& job : jobs_) {
        if (job.work == Work::turns) addStep(turnEnd(job.index), [this, &job] { finishTurn(job); });
    }
}

std::vector<Job> AssemblyDrag::armedJobs() const {
    std::vector<Job> own;
    for (const Job& job : jobs_) {
        if (job.row.object == name() && job.row.armed()) own.push_back(job);
    }
    return own;
}

void AssemblyDrag::pressRows() {
    held_ = true;
    for (const Job& job : armedJobs()) pickUp(job);
}

void AssemblyDrag::dropRows() {
    for (const Job& job : armedJobs()) {
        if (!job.row.area.contains(object().position())) continue;
        land(job);
        hide("Arrow");
    }
}

void AssemblyDrag::releaseRows() {
    held_ = false;
    for (const Job& job : armedJobs()) putBack(job);
}

void AssemblyDrag::pickUp(const Job& job) const {
    if (job.work == Work::turns) return takeScrewdriver(job);

    if (job.work == Work::glue) {
        pauseTweens("glue");
        hide("glue");
        show("glue1");
    }
    if (job.work == Work::screws) ghost(screwInHole(job));
    lift(kHeld);
    trace("Arrow");
    downArrow(job.row.hint);
}

void AssemblyDrag::putBack(const Job& job) const {
    hide("Arrow");
    if (job.work == Work::turns) return giveUpTurn(job.index);

    if (job.work == Work::glue) {
        hide("glue1");
        show("glue");
        resumeTweens("glue");
    }
    if (job.work == Work::screws) hide(screwInHole(job));
    lower(job.work == Work::nails || job.work == Work::hammering ? kNailOrHammerAtRest : kInTray);
    trace("Arrowssss");
}

// The object has reached its row's area.
void AssemblyDrag::land(const Job& job) {
    const Row& row = job.row;
    put(name(), row.snap);
    switch (job.work) {
        case Work::glue:
            setOrder(name(), kPouring);
            show(concat("drop", job.index + 1));
            if (job.index == 0 && plan_.firstGlueDropsCollider) object().remove<BoxCollider>();
            return succeed(job, plan_.glueSpots.at(job.index));
        case Work::parts: setOrder(name(), plan_.parts[job.index].dropOrder); return succeed(job, row.snap);
        case Work::screws:
            put(name(), kOffBoard);
            hide(name());
            show(screwInHole(job));
            [[fallthrough]];
        case Work::nails: setOrder(name(), kOnTheWood); return succeed(job, row.snap);
        case Work::turns: return holdInHole(job);
        case Work::hammering:
            setOrder(name(), job.index == 0 ? kFirstHammering : kOnTheWood);
            return succeed(job, plan_.rows(Work::nails)[job.index].snap);
    }
}

// The row is done: the scene goes on, the reward bursts at `where`, and the drag ends.
void AssemblyDrag::succeed(const Job& job, Vec2 where) {
    find(plan_.scene).send(job.done);
    reward(job.row.reward, where);
    remove();
    job.row.armed() = false;
}

// --- The screwdriver ---

// Unlike all else, it goes on pulsing in the hand.
void AssemblyDrag::takeScrewdriver(const Job& turn) const {
    trace("down");
    setOrder("screw", kScrewdriverHeld);
    mayTurn(turn.index) = true;
    play("click");
    downArrow(turn.row.hint);
}

// Runs in every frame in which the finger keeps it over the hole.
void AssemblyDrag::holdInHole(const Job& turn) {
    put("screw", kOffBoard);
    put("screw2", turn.row.snap);
    hide("screw");
    show("screw2");
    trace("p30treu");
    after(0.01, "call");
    setOrder("screw", kScrewdriverInHole);
    trace("p30treu");
}

// Only the first call after a press finds a turning flag set.
void AssemblyDrag::startTurn() const {
    for (int hole = 0; hole < std::ssize(plan_.rows(Work::turns)); ++hole) {
        if (!std::exchange(mayTurn(hole), false)) continue;
        trace("mac vove");
        play("macs");
        tween("screw2", rotateTo({.z = -500}).over(kTurnTime).linear().then(turnEnd(hole)));
    }
}

void AssemblyDrag::finishTurn(const Job& turn) {
    trace("call2");
    mayTurn(turn.index) = false;
    object().remove<BoxCollider>();
    silence("macs");
    succeed(turn, turn.row.snap);
}

// The finger let go too soon. The hole stays armed, and the next try takes a whole turn again.
void AssemblyDrag::giveUpTurn(int hole) const {
    trace("up");
    stopTweens("screw2");
    if (plan_.parksTurningSprite) put("screw2", hole == 0 ? kAsideFirst : kAsideLater);
    show("screw");
    hide("screw2");
    silence("macs");
    setOrder("screw", kScrewdriverAtRest);
    mayTurn(hole) = false;
}

void AssemblyDrag::trace(const std::string& line) const {
    if (plan_.logsTouches) log(line);
}

}  // namespace timberkin::assembly
