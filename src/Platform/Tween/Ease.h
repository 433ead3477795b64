#pragma once
// Easing curves of the tweening platform: each maps normalised time 0..1 to progress, with
// Evaluate(e, 0) == 0 and Evaluate(e, 1) == 1 exactly, so every tween lands on its end value.
//
// The platform's default ease is kDefaultEase (OutQuad). A tween made without SetEase uses it;
// code that wants constant speed asks for Ease::Linear explicitly. Sequences are the exception:
// their own timeline is linear by default, so the tweens inside keep their own eases unchanged.
#include <functional>

namespace Platform {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The ease of every tween that does not choose one: decelerating quadratic, 1 - (1 - t)^2.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// A custom ease (e.g. a curve evaluated at t). It receives 0..1 and may overshoot.
using EaseFunction = std::function<float(float)>;

namespace Easing {

// Overshoot of the Back eases (about 10 % past the end).
inline constexpr float kBackOvershoot = 1.70158f;

// Progress of aEase at normalised time aT; aT is clamped to 0..1.
float Evaluate(Ease aEase, float aT);

} // namespace Easing
} // namespace Platform
