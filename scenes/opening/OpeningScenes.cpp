/*
 * Registers the four opening scenes and the names they lead on to, taking the cutting scenes from
 * scene4's own list.
 */
#include "scenes/Scenes.h"
#include "scenes/opening/scene1.h"
#include "scenes/opening/scene2.h"
#include "scenes/opening/scene3.h"
#include "scenes/opening/scene4.h"

namespace timberkin {

void addOpeningScenes(Registry& registry) {
    registry.add<scene1, scene2, scene3, scene4>();
    registry.opens({"scene2", "scene3", "scene4"});
    for (const char* cutting : scene4::kCuttingScenes) registry.opens({cutting});
}

}  // namespace timberkin
