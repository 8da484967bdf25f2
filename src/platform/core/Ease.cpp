// The ease curves. Every curve maps [0, 1] onto a progress that starts at exactly 0 and ends at
// exactly 1 (punch ends at 0); the ends are pinned so a finished tween lands on its target.
#include <cmath>

#include "platform/core/Tween.h"

namespace plat {
namespace {

constexpr float kBack = 1.70158f;           // overshoot of the back curves (about 10 %)
constexpr float kBackInOut = kBack * 1.525f;

float inQuad(float t) { return t * t; }
float outQuad(float t) { return 1 - (1 - t) * (1 - t); }
float inOutQuad(float t) { return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); }

float inCubic(float t) { return t * t * t; }
float outCubic(float t) { const float u = 1 - t; return 1 - u * u * u; }
float inOutCubic(float t) { return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t); }

float inSine(float t) { return 1 - std::cos(t * kPi / 2); }
float outSine(float t) { return std::sin(t * kPi / 2); }
float inOutSine(float t) { return (1 - std::cos(t * kPi)) / 2; }

// 2^(10t) rescaled so that it meets 0 and 1 exactly at the ends.
float inExpo(float t) { return (std::exp2(10 * t) - 1) / 1023.0f; }
float outExpo(float t) { return 1 - inExpo(1 - t); }

float inBack(float t) { return t * t * ((kBack + 1) * t - kBack); }
float outBack(float t) { const float u = t - 1; return 1 + u * u * ((kBack + 1) * u + kBack); }
float inOutBack(float t) {
    if (t < 0.5f) {
        const float u = 2 * t;
        return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
    }
    const float u = 2 * t - 2;
    return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
}

// A ball dropped on the target: four arcs of falling height.
float outBounce(float t) {
    constexpr float k = 7.5625f, w = 2.75f;
    if (t < 1 / w) return k * t * t;
    if (t < 2 / w) { t -= 1.5f / w; return k * t * t + 0.75f; }
    if (t < 2.5f / w) { t -= 2.25f / w; return k * t * t + 0.9375f; }
    t -= 2.625f / w;
    return k * t * t + 0.984375f;
}

// Three swings about the target under an exponential envelope that reaches 0 at t = 1.
float outElastic(float t) {
    const float envelope = (std::exp2(-10 * t) - std::exp2(-10.0f)) / (1 - std::exp2(-10.0f));
    return 1 - envelope * std::cos(6 * kPi * t);
}

// A damped oscillation: shoots past the target (about 12 %), swings back under it, settles.
float spring(float t) { return 1 - (1 - t) * std::exp(-4 * t) * std::cos(2.5f * kPi * t); }

// A kick towards the target and back: rises fast, wobbles, dies out at 0.
float punch(float t) { return (1 - t) * (1 - t) * std::sin(4 * kPi * t); }

}  // namespace

float evaluateEase(Ease ease, float t) {
    if (!(t > 0)) return 0;
    if (t >= 1) return ease == Ease::Punch ? 0.0f : 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::Spring: return spring(t);
        case Ease::EaseInBack: return inBack(t);
        case Ease::EaseOutBack: return outBack(t);
        case Ease::EaseInOutBack: return inOutBack(t);
        case Ease::EaseInQuad: return inQuad(t);
        case Ease::EaseOutQuad: return outQuad(t);
        case Ease::EaseInOutQuad: return inOutQuad(t);
        case Ease::EaseInCubic: return inCubic(t);
        case Ease::EaseOutCubic: return outCubic(t);
        case Ease::EaseInOutCubic: return inOutCubic(t);
        case Ease::EaseInSine: return inSine(t);
        case Ease::EaseOutSine: return outSine(t);
        case Ease::EaseInOutSine: return inOutSine(t);
        case Ease::EaseInExpo: return inExpo(t);
        case Ease::EaseOutExpo: return outExpo(t);
        case Ease::EaseOutBounce: return outBounce(t);
        case Ease::EaseOutElastic: return outElastic(t);
        case Ease::Punch: return punch(t);
    }
    return t;
}

}  // namespace plat
