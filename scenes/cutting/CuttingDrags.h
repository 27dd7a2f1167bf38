#pragma once

#include "scenes/cutting/CuttingPlan.h"

namespace timberkin {

// What dragging the saw and dragging the machine have in common: either one is carried to the armed plank,
// and its drop takes both out of the player's hands.
class CuttingDrag : public DragScript {
protected:
    CuttingDrag(const CuttingPlan& plan, CuttingTool tool) : plan_(plan), tool_(tool) {}

    const CuttingPlan& plan() const { return plan_; }

    // The tool's own share of each row.
    virtual void pickUp(int group) = 0;
    virtual void setToWork(int group) = 0;
    virtual void putBack() = 0;

    void pressRows() override;
    void dropRows() override;
    void releaseRows() override;

private:
    void hideStepHints(int group) const;
    void disarmTools() const;

    const CuttingPlan& plan_;
    CuttingTool tool_;
};

// Drags "saw" and, once every plank is cut, the sheet "ch_wood".
class SawDrag : public CuttingDrag {
protected:
    explicit SawDrag(const CuttingPlan& plan) : CuttingDrag(plan, CuttingTool::saw) {}

private:
    void pickUp(int group) override;
    void setToWork(int group) override;
    void putBack() override;

    bool onWood() const { return name() == "ch_wood"; }
    void pressRows() override { onWood() ? pressWood() : CuttingDrag::pressRows(); }
    void dropRows() override { onWood() ? dropWood() : CuttingDrag::dropRows(); }
    void releaseRows() override { onWood() ? releaseWood() : CuttingDrag::releaseRows(); }

    void pressWood() const;
    void dropWood();
    void releaseWood() const;
};

// Drags "mac", whose blade "rot" spins while it is held.
class MachineDrag : public CuttingDrag {
protected:
    explicit MachineDrag(const CuttingPlan& plan) : CuttingDrag(plan, CuttingTool::machine) {}

private:
    void pickUp(int group) override;
    void setToWork(int group) override;
    void putBack() override;

    void stackPartsAt(int order) const;
    void switchOff() const;
};

}  // namespace timberkin
