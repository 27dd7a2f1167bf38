#pragma once

namespace engine {

// clang-format off
enum class EaseCurve {
    easeInQuad,    easeOutQuad,    easeInOutQuad,
    easeInCubic,   easeOutCubic,   easeInOutCubic,
    easeInQuart,   easeOutQuart,   easeInOutQuart,
    easeInQuint,   easeOutQuint,   easeInOutQuint,
    easeInSine,    easeOutSine,    easeInOutSine,
    easeInExpo,    easeOutExpo,    easeInOutExpo,
    easeInCirc,    easeOutCirc,    easeInOutCirc,
    linear,
    spring,
    easeInBounce,  easeOutBounce,  easeInOutBounce,
    easeInBack,    easeOutBack,    easeInOutBack,
    easeInElastic, easeOutElastic, easeInOutElastic,
    punch,
};
// clang-format on

// How much of the way is done after the share `t` of the time. Every curve goes from 0 to 1, except
// `punch`, which swings out and dies away at 0.
float ease(EaseCurve curve, float t);

}  // namespace engine
