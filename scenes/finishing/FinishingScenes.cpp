#include "scenes/Scenes.h"

namespace timberkin {

void addFinishingScenes([[maybe_unused]] Registry& registry) {}

}  // namespace timberkin
