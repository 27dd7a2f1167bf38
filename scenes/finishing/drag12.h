#pragma once

#include <optional>

#include "scenes/common/DragScript.h"

namespace timberkin {

// Drags the sandpaper and the paint cans. Neither is dropped: each frame that it spends over the piece does a
// twentieth of its work, and the work done stays when it is let go.
class drag12 : public DragScript {
private:
    void pressRows() override;
    void dropRows() override;
    void releaseRows() override;

    bool sanding() const;
    std::optional<std::size_t> coatInHand() const;

    void sand();
    void paint(std::size_t coat);

    bool rubsIn(const Area& area) const;
    bool fadeIn(Name layer) const;
    bool fadeOut(Name layer) const;
    void rub(Sprite& layer, float change) const;
    void stopRubbing() const;
    void finish(Reward earned, Name step, StepFlag armed);
};

}  // namespace timberkin
