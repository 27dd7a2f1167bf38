#pragma once

#include "scenes/opening/Forest.h"

namespace timberkin {

// Drags the forest's chainsaw and its logs. A log is dropped on the truck. The saw is not dropped but held:
// at a cut it gives way to its working twin "mac2", and letting go before that is through undoes the cut.
class drag3 : public DragScript {
public:
    drag3();

private:
    void pressRows() override;
    void dropRows() override;
    void releaseRows() override;

    // The row whose turn it is for this object, or null.
    const forest::Cut* armedCut() const;
    const forest::Load* armedLoad() const;

    void startSaw(const forest::Cut& cut) const;
    void bite(const forest::Cut& cut);
    void call();
    void finish(const forest::Cut& cut);
    void abandon(const forest::Cut& cut) const;
    void stopSaw() const;
    void setSawOrder(int body, int bar) const;

    void putOnTruck(const forest::Load& load);
};

}  // namespace timberkin
