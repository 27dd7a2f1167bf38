#pragma once

#include "scenes/common/DragScript.h"

namespace timberkin {

// Slides the bucket along the ground. It is never dropped anywhere: let go, it goes home.
class drag14 : public DragScript {
private:
    void pressRows() override;
    void dropRows() override;
    void releaseRows() override;
};

}  // namespace timberkin
