#include "scenes/Scenes.h"

namespace timberkin {

void addCuttingScenes([[maybe_unused]] Registry& registry) {}

}  // namespace timberkin
