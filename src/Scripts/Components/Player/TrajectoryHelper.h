#pragma once
// TrajectoryHelper: the points of a leg's arc — the straight way from one transform to another,
// lifted by a height profile picked at random from a set of curves.
//
//   point(t) = a + clamp01(t) (b - a) + up * _trajectoryHeight * Curve(t)
//
// a and b are the world positions of the two ends; the curve is read at the unclamped t. The
// curves are content and are expected to be 0 at both ends, so the foot lands on its target.
// With no curve (an empty set, or an index past its end) the arc is flat: the helper logs one
// warning and uses height 0 instead of failing on every draw.
#include "Platform/Core/Ref.h"
#include "Platform/Math/AnimationCurve.h"
#include "Platform/Math/Vector.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"

#include <span>
#include <tuple>
#include <vector>

namespace Platform {
class Transform;
}

namespace Zumbrat {

class TrajectoryHelper : public Platform::Behaviour {
public:
    // Serialized (content) fields.
    int CurrentCurve = 0;
    float _trajectoryHeight = 25.0f;
    std::vector<Platform::AnimationCurve> _trajectoryCurves;
    float _trajectoryStepCount = 10.0f;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"CurrentCurve", &TrajectoryHelper::CurrentCurve},
        Platform::Field{"_trajectoryHeight", &TrajectoryHelper::_trajectoryHeight},
        Platform::Field{"_trajectoryCurves", &TrajectoryHelper::_trajectoryCurves},
        Platform::Field{"_trajectoryStepCount", &TrajectoryHelper::_trajectoryStepCount},
    };

    // The height profile in use; nullptr when the set has no curve at CurrentCurve.
    const Platform::AnimationCurve* Curve() const;
    float Steps() const { return _trajectoryStepCount; }
    void SetSteps(int aCount) { _trajectoryStepCount = static_cast<float>(aCount); }
    void SetHeight(float aHeight) { _trajectoryHeight = aHeight; }
    float GetHeight() const { return _trajectoryHeight; }

    // Picks CurrentCurve with the engine's integer random over [0, curve count).
    void UpdateCurve();

    Platform::Vector3 GetTrajectoryPoint(const Platform::Transform& aStart, const Platform::Transform& aEnd, float aT);
    Platform::Vector3 GetTrajectoryPoint(const Platform::Vector3& aStart, const Platform::Vector3& aEnd, float aT);
    // aOut[i] = GetTrajectoryPoint(aStart, aEnd, aStep * i) for every i: a leg's whole line.
    void GetTrajectoryPoints(const Platform::Vector3& aStart, const Platform::Vector3& aEnd, float aStep,
                             std::span<Platform::Vector3> aOut);

private:
    void WarnNoCurve();

    bool _warnedNoCurve = false;
};

} // namespace Zumbrat
