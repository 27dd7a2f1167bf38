#include "scenes/Scenes.h"
#include "scenes/opening/scene1.h"
#include "scenes/opening/scene2.h"

namespace timberkin {

void addOpeningScenes(Registry& registry) {
    registry.add<scene1, scene2>();
}

}  // namespace timberkin
