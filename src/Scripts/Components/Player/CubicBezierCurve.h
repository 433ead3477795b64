#pragma once
// CubicBezierCurve: one leg's line. It samples the arc of the TrajectoryHelper on the same
// object into the LineRenderer on the same object, and can grow the line point by point from
// its start (build run) or shrink it back from its end (erase run) over a given time.
//
// Creation: _numberOfPoints = _startPointsCount = numberOfPoints, the line gets
// _numberOfPoints + 1 points, _step = 1 / _numberOfPoints, and the helper is told the segment
// count. Draws write _points[i] = arc(StartPoint, EndPoint, _step * i) for i = 0.._numberOfPoints
// and send the whole array; the line keeps only its first positionCount points, which is what
// lets a run show a growing prefix of one full-length array.
//
// Runs take their time from the frame's scaled game clock, so each lasts `duration` whatever
// the frame rate; the first step runs inside the call that starts it. A duration of 0 or less
// completes at once instead of dividing by zero. Without a line renderer, runs complete at once
// and draws do nothing (the missing renderer is logged once at creation).
#include "Platform/Core/Ref.h"
#include "Platform/Math/Vector.h"
#include "Platform/Render/LineRenderer.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/Run.h"
#include "Platform/Serialization/Field.h"
#include "Scripts/Components/Player/TrajectoryHelper.h"

#include <functional>
#include <tuple>
#include <vector>

namespace Platform {
class Transform;
}

namespace Zumbrat {

class CubicBezierCurve : public Platform::Behaviour {
public:
    using Callback = std::function<void()>;

    // Serialized (content) fields.
    Platform::Ref<Platform::Transform> StartPoint; // on the body
    Platform::Ref<Platform::Transform> EndPoint;   // the foot
    bool CanUpdate = true;
    float curveStrength = 1.0f;
    int numberOfPoints = 50;
    bool ThreeD = false; // read by nothing

    static constexpr auto kFields = std::tuple{
        Platform::Field{"StartPoint", &CubicBezierCurve::StartPoint},
        Platform::Field{"EndPoint", &CubicBezierCurve::EndPoint},
        Platform::Field{"CanUpdate", &CubicBezierCurve::CanUpdate},
        Platform::Field{"curveStrength", &CubicBezierCurve::curveStrength},
        Platform::Field{"numberOfPoints", &CubicBezierCurve::numberOfPoints},
        Platform::Field{"ThreeD", &CubicBezierCurve::ThreeD},
    };

    // Taken from the own object at creation.
    Platform::Ref<Zumbrat::TrajectoryHelper> TrajectoryHelper;
    const Platform::Ref<Platform::LineRenderer>& LineRenderer() const { return _lineRenderer; }

    void Awake() override;

    void DrawByTrajectoryHelper();
    // Draws when CanUpdate.
    void OnUpdate();
    // numberOfPoints = n, a fresh zeroed array of n + 1 points, and a line of n + 1 points.
    void UpdateLength(int aCount);
    // Back to numberOfPoints segments (the legs call it when idle ends).
    void UpdatePositionsCount();
    // trunc(_startPointsCount * scale) segments with the step unchanged, so a larger count
    // draws past the end point. Not used in play.
    void UpdatePositionsCount(float aScale);
    void UpdateCurve();

    // Build to numberOfPoints points / erase to none, as runs owned by this component.
    Platform::RunHandle Show(float aDuration, Callback aOnComplete = {});
    Platform::RunHandle Hide(float aDuration, Callback aOnComplete = {});
    // The runs themselves, for an owner that starts them on itself. They hold this component
    // alive while they run and end quietly if it is destroyed.
    Platform::Run BuildLine(int aCount, float aDuration, Callback aOnComplete);
    Platform::Run EraseLine(float aDuration, Callback aOnComplete);

    // (1-t)^3 p0 + 3s (1-t)^2 t p1 + 3s (1-t) t^2 p2 + t^3 p3 with s = curveStrength. Not used in play.
    Platform::Vector3 CalculateBezierPoint(float aT, const Platform::Vector3& aP0, const Platform::Vector3& aP1,
                                           const Platform::Vector3& aP2, const Platform::Vector3& aP3) const;
    void DrawBezierCurve() {}

    // Point counts of a run's step: clamp(floor(elapsed / duration * count), 0, count) and
    // clamp(floor((1 - elapsed / duration) * count), 0, count), computed in 32-bit floats and
    // range-checked before the integer conversion. A duration of 0 or less (or NaN) gives the
    // end state at once.
    static int BuildStepCount(float aElapsed, float aDuration, int aCount);
    static int EraseStepCount(float aElapsed, float aDuration, int aCount);

    // --- State, for the legs and tests. ---
    int currentNumberOfPoints() const { return _numberOfPoints; }
    int startPointsCount() const { return _startPointsCount; }
    float step() const { return _step; }
    const std::vector<Platform::Vector3>& points() const { return _points; }

private:
    Platform::Ref<Platform::LineRenderer> _lineRenderer;
    int _numberOfPoints = 50;
    int _startPointsCount = 50;
    float _step = 0.02f;
    std::vector<Platform::Vector3> _points;
    bool _warnedNoEnds = false;
};

} // namespace Zumbrat
