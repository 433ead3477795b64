/*
 * Fills an array of points along an arc and separately controls how many of them the line renderer
 * shows. A draw writes positions and leaves the count alone, while the length methods and the two
 * runs change the count, so drawing can go on during a run. Awake must come first, as it finds the
 * renderer and sets the array and step that the rest relies on. Build and erase runs write the
 * same count, so two at once would overwrite each other's progress.
 */
#include "Scripts/Components/Player/CubicBezierCurve.h"

#include "Platform/Core/Time.h"
#include "Platform/Core/WeakRef.h"
#include "Platform/Log/Debug.h"
#include "Platform/Scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace Zumbrat {
namespace {

// The frame's scaled clock as the original read it: a 32-bit float, constant within a frame.
float Now() { return static_cast<float>(Platform::Time::time()); }

// floor(aValue) clamped to [0, aCount]; comparisons first, so NaN or infinities never reach the
// integer conversion.
int ClampedFloor(float aValue, int aCount) {
    const float f = std::floor(aValue);
    // The negated comparison also catches NaN, which compares false with everything and so returns
    // 0.
    if (!(f > 0.0f)) return 0;
    if (f >= static_cast<float>(aCount)) return aCount;
    return static_cast<int>(f);
}

} // namespace

// With 0.5 s of 2 s elapsed and a count of 50, the product is 12.5 and 12 points are shown. Past
// the duration the result stays at the count.
int CubicBezierCurve::BuildStepCount(float aElapsed, float aDuration, int aCount) {
    if (aCount <= 0) return 0;
    if (!(aDuration > 0.0f)) return aCount;
    return ClampedFloor(aElapsed / aDuration * static_cast<float>(aCount), aCount);
}

// The remaining share is scaled instead: 0.5 s of 2 s with 51 points leaves 0.75 * 51 = 38.25, so
// 38. Past the duration the share turns negative and gives 0.
int CubicBezierCurve::EraseStepCount(float aElapsed, float aDuration, int aCount) {
    if (aCount <= 0 || !(aDuration > 0.0f)) return 0;
    return ClampedFloor((1.0f - aElapsed / aDuration) * static_cast<float>(aCount), aCount);
}

void CubicBezierCurve::Awake() {
    _numberOfPoints = numberOfPoints;
    // Kept apart as the base for scaling, because UpdateLength overwrites numberOfPoints.
    _startPointsCount = numberOfPoints;
    _lineRenderer = GetComponent<Platform::LineRenderer>();
    if (_lineRenderer) {
        _lineRenderer->setPositionCount(_numberOfPoints + 1);
        // Sized from the count read back from the renderer, so the array matches what the line
        // really holds.
        _points.assign(static_cast<std::size_t>(_lineRenderer->positionCount()), Platform::Vector3{0.0f});
    } else {
        Platform::Debug::LogError("CubicBezierCurve needs a LineRenderer on its object; the line stays undrawn", this);
        _points.assign(static_cast<std::size_t>(std::max(_numberOfPoints + 1, 0)), Platform::Vector3{0.0f});
    }
    // No segments would make the step infinite and every point NaN.
    _step = _numberOfPoints > 0 ? 1.0f / static_cast<float>(_numberOfPoints) : 0.0f;
    TrajectoryHelper = GetComponent<Zumbrat::TrajectoryHelper>();
    if (TrajectoryHelper) TrajectoryHelper->SetSteps(_numberOfPoints);
}

void CubicBezierCurve::DrawByTrajectoryHelper() {
    if (!TrajectoryHelper || !StartPoint || !EndPoint) {
        // Draws may be asked for every frame, so the error is logged only the first time.
        if (!_warnedNoEnds) {
            _warnedNoEnds = true;
            Platform::Debug::LogError("CubicBezierCurve cannot draw without its TrajectoryHelper, StartPoint and EndPoint",
                                      this);
        }
        return;
    }
    const Platform::Vector3 a = StartPoint->position();
    const Platform::Vector3 b = EndPoint->position();
    // UpdateLength can shorten the array without changing _numberOfPoints. After UpdateLength(10)
    // with 50 segments, last is min(50, 10) = 10, which keeps the span inside the array; with the
    // step still 0.02 the points then reach only 0.2 along the arc.
    const int last = std::min(_numberOfPoints, static_cast<int>(_points.size()) - 1);
    if (last >= 0)
        TrajectoryHelper->GetTrajectoryPoints(a, b, _step, std::span(_points).first(static_cast<std::size_t>(last) + 1));
    if (_lineRenderer) _lineRenderer->SetPositions(_points);
}

void CubicBezierCurve::OnUpdate() {
    if (CanUpdate) DrawByTrajectoryHelper();
}

// Leaves _numberOfPoints, the step and the helper as they are. A negative count is treated as 0,
// which still leaves one point, and the array holds zeros until the next draw.
void CubicBezierCurve::UpdateLength(int aCount) {
    if (!_lineRenderer) return;
    aCount = std::max(aCount, 0);
    numberOfPoints = aCount;
    _points.assign(static_cast<std::size_t>(aCount) + 1, Platform::Vector3{0.0f});
    _lineRenderer->setPositionCount(aCount + 1);
}

void CubicBezierCurve::UpdatePositionsCount() {
    // Takes over the public count for drawing too, which UpdateLength alone does not do.
    _numberOfPoints = numberOfPoints;
    UpdateLength(numberOfPoints);
}

void CubicBezierCurve::UpdatePositionsCount(float aScale) {
    // Scaling starts from the count saved in Awake, so calls do not compound: a scale of 0.5 gives
    // 25 of 50 however often it is applied, and 0.75 gives 37.5, cut to 37.
    const float scaled = static_cast<float>(_startPointsCount) * aScale;
    // Truncation toward zero, kept in range (a NaN or huge scale must not reach the conversion).
    _numberOfPoints = std::isfinite(scaled) ? static_cast<int>(std::clamp(scaled, 0.0f, 1.0e6f)) : 0;
    if (TrajectoryHelper) TrajectoryHelper->SetSteps(_numberOfPoints);
    UpdateLength(_numberOfPoints);
}

void CubicBezierCurve::UpdateCurve() {
    if (TrajectoryHelper) TrajectoryHelper->UpdateCurve();
}

Platform::RunHandle CubicBezierCurve::Show(float aDuration, Callback aOnComplete) {
    return StartRun(BuildLine(numberOfPoints, aDuration, std::move(aOnComplete)));
}

Platform::RunHandle CubicBezierCurve::Hide(float aDuration, Callback aOnComplete) {
    return StartRun(EraseLine(aDuration, std::move(aOnComplete)));
}

Platform::Run CubicBezierCurve::BuildLine(int aCount, float aDuration, Callback aOnComplete) {
    // A weak link: the run may belong to another behaviour and outlive this one, and a strong
    // one would tie this component and its own runs into a cycle.
    const Platform::WeakRef<CubicBezierCurve> self = Platform::RefTo(this);
    const Platform::Ref<Platform::LineRenderer> line = _lineRenderer;
    if (line) {
        // Progress is worked out from this start time rather than added up per frame, so a slow
        // frame skips ahead instead of lengthening the run.
        const float start = Now();
        line->setPositionCount(0);
        while (line && line->positionCount() < aCount) {
            const int k = BuildStepCount(Now() - start, aDuration, aCount);
            // The count goes first because the line keeps only that many points of the array sent
            // next. The whole array is sent again at each step, so points redrawn since the last
            // frame are picked up.
            line->setPositionCount(k);
            line->SetPositions(_points);
            // Waits only while points are missing, so the callback comes in the same frame as the
            // last point.
            if (k < aCount) {
                co_await Platform::NextFrame{};
                if (!self) co_return; // destroyed (or freed) meanwhile: end without a callback
            }
        }
    }
    if (aOnComplete) aOnComplete();
}

Platform::Run CubicBezierCurve::EraseLine(float aDuration, Callback aOnComplete) {
    const Platform::WeakRef<CubicBezierCurve> self = Platform::RefTo(this);
    const Platform::Ref<Platform::LineRenderer> line = _lineRenderer;
    if (line) {
        const float start = Now();
        // Read once before shrinking: each step takes its share of this starting total, whereas a
        // share of the current count would shrink the line faster with every frame.
        const int total = line->positionCount();
        while (line && line->positionCount() > 0) {
            line->setPositionCount(EraseStepCount(Now() - start, aDuration, total));
            if (line->positionCount() > 0) {
                co_await Platform::NextFrame{};
                // Ends the run without the callback when the component has gone during the wait.
                if (!self) co_return;
            }
        }
        if (line) line->setPositionCount(0);
    }
    if (aOnComplete) aOnComplete();
}

Platform::Vector3 CubicBezierCurve::CalculateBezierPoint(float aT, const Platform::Vector3& aP0,
                                                         const Platform::Vector3& aP1, const Platform::Vector3& aP2,
                                                         const Platform::Vector3& aP3) const {
    // With s = 1 and t = 0.5 the weights are 0.125, 0.375, 0.375 and 0.125. With s = 2 the middle
    // two double to 0.75 while the end weights stay, so the curve still starts at aP0 and ends at
    // aP3.
    const float u = 1.0f - aT;
    const float s = curveStrength;
    return u * u * u * aP0 + 3.0f * s * u * u * aT * aP1 + 3.0f * s * u * aT * aT * aP2 + aT * aT * aT * aP3;
}

} // namespace Zumbrat
