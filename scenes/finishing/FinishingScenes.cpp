/*
 * Adds six finishing scripts to the registry, the bucket's collision1 among them, and lists the
 * scene names they open, including "scene1" and "mainmenu" from outside this group.
 */
#include "scenes/Scenes.h"
#include "scenes/finishing/collision1.h"
#include "scenes/finishing/scene11.h"
#include "scenes/finishing/scene12.h"
#include "scenes/finishing/scene13.h"
#include "scenes/finishing/scene14.h"
#include "scenes/finishing/scene15.h"

namespace timberkin {

void addFinishingScenes(Registry& registry) {
    registry.add<scene11, scene12, scene14, collision1, scene13, scene15>();
    registry.opens({"scene12", "scene14", "scene13", "scene15", "scene1", "mainmenu"});
}

}  // namespace timberkin
