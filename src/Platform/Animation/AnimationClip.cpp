/*
 * Evaluates channels axis by axis and finds how long a clip plays, reading the curves without
 * changing them.
 */
#include "Platform/Animation/AnimationClip.h"

#include <algorithm>

namespace Platform {

namespace {

float LastKeyTime(const AnimationCurve& aCurve) {
    return aCurve.length() == 0 ? 0.0f : aCurve.keys().back().time;
}

float Axis(const AnimationCurve& aCurve, float aTime, float aRest) {
    return aCurve.length() == 0 ? aRest : aCurve.Evaluate(aTime);
}

} // namespace

Vector3 AnimationChannel::Sample(float aTime, const Vector3& aRest) const {
    return {Axis(x, aTime, aRest.x), Axis(y, aTime, aRest.y), Axis(z, aTime, aRest.z)};
}

float AnimationClip::Duration() const {
    if (length > 0.0f) return length;
    float last = 0.0f;
    // The latest last-key time wins: 1.2, 2.0 and an empty curve's 0 give 2.0, and a clip without
    // channels gives 0.
    for (const auto& c : channels) last = std::max({last, LastKeyTime(c.x), LastKeyTime(c.y), LastKeyTime(c.z)});
    return last;
}

} // namespace Platform
