/*
 * Computes points on a raised arc between two ends, singly or as a whole line. Both forms get the
 * height profile from Curve() and fall back to the straight way when it returns null. UpdateCurve
 * changes the profile for later points, so calling it between the points of one arc would mix two
 * shapes.
 */
#include "Scripts/Components/Player/TrajectoryHelper.h"

#include "Platform/Log/Debug.h"
#include "Platform/Math/Mathf.h"
#include "Platform/Random/Random.h"
#include "Platform/Scene/Transform.h"

#include <string>

namespace Zumbrat {

const Platform::AnimationCurve* TrajectoryHelper::Curve() const {
    // CurrentCurve can come from content, so it may be out of range; with an empty set every index
    // fails.
    if (CurrentCurve < 0 || static_cast<std::size_t>(CurrentCurve) >= _trajectoryCurves.size()) return nullptr;
    return &_trajectoryCurves[static_cast<std::size_t>(CurrentCurve)];
}

void TrajectoryHelper::UpdateCurve() {
    CurrentCurve = Platform::Random::Range(0, static_cast<int>(_trajectoryCurves.size()));
}

Platform::Vector3 TrajectoryHelper::GetTrajectoryPoint(const Platform::Transform& aStart, const Platform::Transform& aEnd,
                                                       float aT) {
    return GetTrajectoryPoint(aStart.position(), aEnd.position(), aT);
}

Platform::Vector3 TrajectoryHelper::GetTrajectoryPoint(const Platform::Vector3& aStart, const Platform::Vector3& aEnd,
                                                       float aT) {
    const float t = Platform::Mathf::Clamp01(aT);
    const Platform::Vector3 straight = aStart + t * (aEnd - aStart);
    const Platform::AnimationCurve* curve = Curve();
    if (!curve) {
        WarnNoCurve();
        return straight;
    }
    // With the default height of 25, a curve value of 0.4 lifts the point by 10 units.
    return straight + Platform::Vector3(0.0f, 1.0f, 0.0f) * (_trajectoryHeight * curve->Evaluate(aT));
}

void TrajectoryHelper::GetTrajectoryPoints(const Platform::Vector3& aStart, const Platform::Vector3& aEnd, float aStep,
                                           std::span<Platform::Vector3> aOut) {
    const Platform::AnimationCurve* curve = Curve();
    if (!curve && !aOut.empty()) WarnNoCurve();
    const Platform::Vector3 way = aEnd - aStart;
    std::size_t segment = 0;
    for (std::size_t i = 0; i < aOut.size(); ++i) {
        // With aStep 0.1, slot 0 lies at aStart and slot 10 at aEnd. Multiplying by i, instead of
        // adding aStep each time, keeps rounding errors from building up.
        const float at = aStep * static_cast<float>(i);
        const Platform::Vector3 straight = aStart + Platform::Mathf::Clamp01(at) * way;
        aOut[i] = curve ? straight + Platform::Vector3(0.0f, 1.0f, 0.0f) * (_trajectoryHeight * curve->Evaluate(at, segment))
                        : straight;
    }
}

void TrajectoryHelper::WarnNoCurve() {
    // The flag is never cleared, so a component warns once even if CurrentCurve later names
    // another missing curve.
    if (_warnedNoCurve) return;
    _warnedNoCurve = true;
    Platform::Debug::LogWarning(
        "TrajectoryHelper has no height curve at index " + std::to_string(CurrentCurve) + "; the arc stays flat", this);
}

} // namespace Zumbrat
