#include "scenes/Scenes.h"

namespace timberkin {

void addAssemblyScenes([[maybe_unused]] Registry& registry) {}

}  // namespace timberkin
