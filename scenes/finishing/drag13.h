#pragma once

#include <optional>

#include "scenes/finishing/Decorating.h"

namespace timberkin {

// Drags a decoration onto the piece and, in the end, the whole group onto the trolley by its root decoration.
class drag13 : public DragScript {
private:
    void onCreate() override;
    void pressRows() override;
    void dropRows() override;
    void releaseRows() override;

    std::optional<std::size_t> turnInHand() const;
    bool loading() const;

    void decorate(const Decoration& decoration, const Turn& turn);
    void load();
    void setGroupOrder(int order) const;

    const DecorPlan* plan = nullptr;
};

}  // namespace timberkin
