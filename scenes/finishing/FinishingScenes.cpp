#include "scenes/Scenes.h"
#include "scenes/finishing/collision1.h"
#include "scenes/finishing/scene11.h"
#include "scenes/finishing/scene14.h"

namespace timberkin {

void addFinishingScenes(Registry& registry) {
    registry.add<scene11, scene14, collision1>();
}

}  // namespace timberkin
