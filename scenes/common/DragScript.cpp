/*
 * Carries out what drag scripts share: going home before the release rows run, the usual press and
 * release, the hint arrow and the drop reward.
 */
#include "scenes/common/DragScript.h"

#include "shell/Effects.h"

namespace timberkin {

void DragScript::released() {
    object().setPosition(pos);
    releaseRows();
}

void DragScript::lift(int order) const {
    object().pauseTweens();
    setOrder(name(), order);
    play("click");
}

void DragScript::lower(int order) const {
    object().resumeTweens();
    setOrder(name(), order);
}

// The old tweens and both arrow effects go first, so that repeated calls do not stack effects and
// the new one starts from the new point.
void DragScript::downArrow(Vec2 point) const {
    Object& arrow = find("Arrow");
    arrow.stopTweens();
    arrow.remove<DownArrowEffect>();
    arrow.remove<LeftArrowEffect>();
    arrow.setPosition(point);
    arrow.add<DownArrowEffect>();
    arrow.get<Sprite>().setAlpha(1);
}

// The burst is moved before it plays, so its particles start at the given point.
void DragScript::reward(Reward reward, Vec2 where) const {
    play(concat("task", reward.task), concat("greet", reward.greet));
    Object& burst = find(concat("pr", reward.burst));
    burst.setPosition(where);
    burst.get<Particles>().play();
}

}  // namespace timberkin
