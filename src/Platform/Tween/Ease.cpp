/*
 * Maps normalised time to progress with one closed formula per curve. Evaluate settles both ends
 * first, then picks the curve; the three bounce eases share OutBounce, mirrored or halved as
 * needed.
 */
#include "Platform/Tween/Ease.h"

#include "Platform/Math/Mathf.h"

#include <cmath>

namespace Platform::Easing {
namespace {
constexpr float kHalfPi = Mathf::PI * 0.5f;

// Four parabolas of equal steepness. Since n1 is d1 squared, the first reaches 1 at 1 / d1; each
// later one is centred on its own low point (0.75, 0.9375, 0.984375) and meets its neighbour at 1.
float OutBounce(float aT) {
    constexpr float n1 = 7.5625f;
    constexpr float d1 = 2.75f;
    if (aT < 1.0f / d1) return n1 * aT * aT;
    if (aT < 2.0f / d1) {
        aT -= 1.5f / d1;
        return n1 * aT * aT + 0.75f;
    }
    if (aT < 2.5f / d1) {
        aT -= 2.25f / d1;
        return n1 * aT * aT + 0.9375f;
    }
    aT -= 2.625f / d1;
    return n1 * aT * aT + 0.984375f;
}
} // namespace

// The negated comparison also sends NaN to 0.
float Evaluate(Ease aEase, float aT) {
    // The ends are exact for every curve, so a finished tween sits exactly on its end value.
    if (!(aT > 0.0f)) return 0.0f;
    if (aT >= 1.0f) return 1.0f;
    const float t = aT;
    constexpr float c1 = kBackOvershoot;
    constexpr float c2 = c1 * 1.525f;
    // c3 - c1 is 1, which makes the Back curves meet their end values.
    constexpr float c3 = c1 + 1.0f;
    switch (aEase) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2.0f - t);
    case Ease::InOutQuad:
        if (t < 0.5f) return 2.0f * t * t;
        return 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        const float u = 1.0f - t;
        return 1.0f - u * u * u;
    }
    case Ease::InOutCubic: {
        if (t < 0.5f) return 4.0f * t * t * t;
        const float u = 1.0f - t;
        return 1.0f - 4.0f * u * u * u;
    }
    case Ease::InSine:
        return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine:
        return std::sin(t * kHalfPi);
    case Ease::InOutSine:
        return 0.5f * (1.0f - std::cos(Mathf::PI * t));
    case Ease::InBack:
        // Dips below zero first: t = 0.5 gives about -0.088.
        return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return 1.0f + c3 * u * u * u + c1 * u * u;
    }
    case Ease::InOutBack: {
        if (t < 0.5f) {
            const float u = 2.0f * t;
            return u * u * ((c2 + 1.0f) * u - c2) * 0.5f;
        }
        // u runs from -1 to 0 here, and both halves give 0.5 at t = 0.5.
        const float u = 2.0f * t - 2.0f;
        return (u * u * ((c2 + 1.0f) * u + c2) + 2.0f) * 0.5f;
    }
    case Ease::InBounce:
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        if (t < 0.5f) return (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f;
        return (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
    }
    // Reached only by a value outside the enumerators, which then runs linearly.
    return t;
}

} // namespace Platform::Easing
