#pragma once

#include <functional>
#include <string>

#include "scenes/assembly/AssemblyPlan.h"

namespace timberkin::assembly {

// The script of every assembly scene. It does nothing in a play that makes another piece than its plan's.
//
// step1 to step6 are a glue round, step7 arms the parts, each part has a placing step of its own, and step14
// sees whether all are placed. From there the steps are numbered straight through the plan's rows, as its
// jobs say.
class AssemblyScene : public SceneScript {
protected:
    explicit AssemblyScene(const Plan& plan);

    void onCreate() override;

    // Gives the row's object this scene's drag script and sets the row's flag.
    virtual void armRow(const Row& row) const = 0;

private:
    void onStart() override;

    bool isChosen() const { return game().choice == plan_.furniture; }
    void addGuardedStep(std::string name, std::function<void()> step);

    void addGlueSteps();
    void addPartSteps();

    // Each adds the steps of one row but its first, and gives what that first step does.
    std::function<void()> addFastenerSteps(const Job& job);
    std::function<void()> addTurnSteps(const Job& job);
    std::function<void()> addHammerSteps(const Job& job);

    void finish() const;
    void beginGlueRound() const;
    void armParts() const;
    void place(const Part& part);
    void checkParts() const;
    bool inHand(const Part& part) const;
    void deliver(const Row& fastener, const std::string& then) const;
    void returnScrewdriver(const Job& turn) const;
    void returnHammer(const std::string& then) const;

    const Plan& plan_;
    int counter = 0;  // the glue round, 1 to 4
    // The first step of the first row after the parts; with no such row the scene ends with them.
    std::function<void()> beginAfterParts_ = [this] { receive("loadscene"); };
};

}  // namespace timberkin::assembly
