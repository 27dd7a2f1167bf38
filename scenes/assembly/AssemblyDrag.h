#pragma once

#include <string>
#include <vector>

#include "scenes/assembly/AssemblyPlan.h"

namespace timberkin::assembly {

// The drag script of everything that is dragged in an assembly scene. It acts by the rows of the plan that
// are armed for its object.
//
// The screwdriver is not dropped but held in its hole: "screw2" turns there in its place, started by the
// step `call` and ended by `call2` for the first hole, `call3` for the second, and so on.
class AssemblyDrag : public DragScript {
public:
    // From the press until the object lands or is let go.
    bool held() const { return held_; }

protected:
    explicit AssemblyDrag(const Plan& plan);

private:
    void pressRows() override;
    void dropRows() override;
    void releaseRows() override;

    std::vector<Job> armedJobs() const;
    void pickUp(const Job& job) const;
    void putBack(const Job& job) const;
    void land(const Job& job);
    void succeed(const Job& job, Vec2 where);

    void takeScrewdriver(const Job& turn) const;
    void holdInHole(const Job& turn);
    void startTurn() const;
    void finishTurn(const Job& turn);
    void giveUpTurn(int hole) const;
    bool& mayTurn(int hole) const { return flag(stepFlag(plan_.firstTurningFlag + hole)); }

    void trace(const std::string& line) const;

    const Plan& plan_;
    const std::vector<Job> jobs_;
    bool held_ = false;
};

}  // namespace timberkin::assembly
