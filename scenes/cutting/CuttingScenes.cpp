// The five cutting scenes. Each is the same three scripts with a table of its own, from Tables.cpp.

#include "scenes/Scenes.h"
#include "scenes/cutting/CuttingDrags.h"
#include "scenes/cutting/CuttingScene.h"

namespace timberkin {

// clang-format off
struct drag5  : SawDrag { drag5()  : SawDrag(kChairCutting) {} };
struct drag18 : SawDrag { drag18() : SawDrag(kTableCutting) {} };
struct drag17 : SawDrag { drag17() : SawDrag(kSofaCutting) {} };
struct drag16 : SawDrag { drag16() : SawDrag(kBedCutting) {} };
struct drag19 : SawDrag { drag19() : SawDrag(kCabinetCutting) {} };

// The scene arms a tool by type alone, with no arguments, so each table needs a
// default-constructible class that brings its plan along.
struct drag5a  : MachineDrag { drag5a()  : MachineDrag(kChairCutting) {} };
struct drag18a : MachineDrag { drag18a() : MachineDrag(kTableCutting) {} };
struct drag17a : MachineDrag { drag17a() : MachineDrag(kSofaCutting) {} };
struct drag16a : MachineDrag { drag16a() : MachineDrag(kBedCutting) {} };
struct drag19a : MachineDrag { drag19a() : MachineDrag(kCabinetCutting) {} };

// A scene and its two drag scripts must name the same table: the scene adds its steps from its own
// plan, while the drags pick the group and the step to send from theirs. The bare base name in the
// initializer stands for the full template with both drag types.
struct scene5  : CuttingSceneWith<drag5, drag5a>   { scene5()  : CuttingSceneWith(kChairCutting) {} };
struct scene18 : CuttingSceneWith<drag18, drag18a> { scene18() : CuttingSceneWith(kTableCutting) {} };
struct scene17 : CuttingSceneWith<drag17, drag17a> { scene17() : CuttingSceneWith(kSofaCutting) {} };
struct scene16 : CuttingSceneWith<drag16, drag16a> { scene16() : CuttingSceneWith(kBedCutting) {} };
struct scene19 : CuttingSceneWith<drag19, drag19a> { scene19() : CuttingSceneWith(kCabinetCutting) {} };
// clang-format on

void addCuttingScenes(Registry& registry) {
    registry.add<scene5, scene18, scene17, scene16, scene19>();
    // Goes by kCuttingPlans, not by the list above, so a further scene has to be entered in both.
    for (const CuttingPlan* cutting : kCuttingPlans) registry.opens({cutting->nextScene});
}

}  // namespace timberkin
