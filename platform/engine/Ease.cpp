#include "platform/engine/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Each family is given by its "in" curve; "out" and "inOut" are reflections of that.
using Shape = float (*)(float);

float quad(float t) {
    return t * t;
}
float cubic(float t) {
    return t * t * t;
}
float quart(float t) {
    return quad(t) * quad(t);
}
float quint(float t) {
    return quad(t) * cubic(t);
}
float sine(float t) {
    return 1 - std::cos(t * kPi / 2);
}
float expo(float t) {
    return std::exp2(10 * (t - 1));
}
float circ(float t) {
    return 1 - std::sqrt(1 - t * t);
}

constexpr float kOvershoot = 1.70158f;  // 10 %
constexpr float kPeriod = 0.3f;

float back(float t, float overshoot) {
    return t * t * ((overshoot + 1) * t - overshoot);
}
float back(float t) {
    return back(t, kOvershoot);
}

float elastic(float t, float period) {
    return expo(t) * std::cos((t - 1) * 2 * kPi / period);
}
float elastic(float t) {
    return elastic(t, kPeriod);
}

// Both halves of an inOut curve.
float inOut(Shape in, float t) {
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

// Squeezed into half the time each, these two would swing too little; they are given more room.
float backInOut(float t) {
    return back(t, kOvershoot * 1.525f);
}
float elasticInOut(float t) {
    return elastic(t, kPeriod * 1.5f);
}

// Four parabolas, each half as wide as the one before, played backwards.
float bounce(float t) {
    const float x = (1 - t) * 2.75f;
    if (x < 1) return 1 - quad(x);
    if (x < 2) return 0.25f - quad(x - 1.5f);
    if (x < 2.5f) return 0.0625f - quad(x - 2.25f);
    return 0.015625f - quad(x - 2.625f);
}

float spring(float t) {
    return 1 - cubic(1 - t) * std::cos(t * t * 6 * kPi);
}
float punch(float t) {
    return std::exp2(-10 * t) * std::sin(t * 2 * kPi / 0.3f);
}

// `index` counts through the families in threes: in, out, inOut.
template <std::size_t N>
float ofFamily(const std::array<Shape, N>& families, int index, float t) {
    const Shape in = families.at(index / 3);
    switch (index % 3) {
        case 0: return in(t);
        case 1: return 1 - in(1 - t);
        default: return inOut(in, t);
    }
}

}  // namespace

float ease(EaseCurve curve, float t) {
    if (t <= 0) return 0;
    if (curve == EaseCurve::punch) return t < 1 ? punch(t) : 0;
    if (t >= 1) return 1;
    if (curve == EaseCurve::linear) return t;
    if (curve == EaseCurve::spring) return spring(t);
    if (curve == EaseCurve::easeInOutBack) return inOut(backInOut, t);
    if (curve == EaseCurve::easeInOutElastic) return inOut(elasticInOut, t);

    const int number = static_cast<int>(curve);
    if (curve < EaseCurve::linear) {
        return ofFamily(std::array<Shape, 7>{quad, cubic, quart, quint, sine, expo, circ}, number, t);
    }
    return ofFamily(std::array<Shape, 3>{bounce, &back, &elastic},
                    number - static_cast<int>(EaseCurve::easeInBounce), t);
}

}  // namespace engine
