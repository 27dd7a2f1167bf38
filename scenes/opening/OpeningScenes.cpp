#include "scenes/Scenes.h"

namespace timberkin {

void addOpeningScenes([[maybe_unused]] Registry& registry) {}

}  // namespace timberkin
