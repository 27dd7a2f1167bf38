#pragma once

#include "shell/Prelude.h"

namespace timberkin {

// These let scene files attach each family's scripts.
void addOpeningScenes(Registry& registry);
void addCuttingScenes(Registry& registry);
void addAssemblyScenes(Registry& registry);
void addFinishingScenes(Registry& registry);

}  // namespace timberkin
