#include "shell/Shell.h"

#include "shell/Drag.h"
#include "shell/Effects.h"
#include "shell/StorePage.h"
#include "shell/TouchButton.h"

namespace timberkin {

void addShellComponents(Registry& registry) {
    registry.add<TouchButton, StorePage, Drag, DragMixIngredients, RotateAxix>();
    registry.add<DownArrowEffect, UpArrowEffect, LeftArrowEffect, RightArrowEffect, ArrowEffect,
                 ScaleBtnEffect, ButtonEffect, btnefc, btnefc1, LoopRotate, Rotation, ReadyEffect,
                 BlinkEffect, DisableAdUi, ScrollScript, bgScrollling, CollisionScript>();
}

}  // namespace timberkin
