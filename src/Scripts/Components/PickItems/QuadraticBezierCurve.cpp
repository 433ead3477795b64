/*
 * Samples a curve through three transforms into a buffer and hands that buffer to a line renderer.
 * Drawing and resetting both pass through EnsureLine first, which finds the renderer and fits the
 * buffer to PointsCount. Redraws come either from Update, when SelfUpdate is on, or from an owner
 * calling OnUpdate, and CanUpdate blocks both.
 */
#include "Scripts/Components/PickItems/QuadraticBezierCurve.h"

#include <algorithm>

namespace Zumbrat {

Platform::Vector3 QuadraticBezierCurve::CalculateQuadraticBezierPoint(float aT, const Platform::Vector3& aP0,
                                                                      const Platform::Vector3& aP1,
                                                                      const Platform::Vector3& aP2) {
    // The three weights sum to one: at t = 0.5 they are 0.25, 0.5 and 0.25, so the control point
    // pulls the line without lying on it.
    const float u = 1.0f - aT;
    return u * u * aP0 + 2.0f * u * aT * aP1 + aT * aT * aP2;
}

bool QuadraticBezierCurve::EnsureLine() {
    if (!_lineRenderer) {
        _lineRenderer = GetComponent<Platform::LineRenderer>();
        if (!_lineRenderer) return false;
        // The renderer gets its count once, when it is found. After a later change of PointsCount
        // call SetPositionsCount as well, since only the buffer below adjusts by itself.
        SetPositionsCount();
    }
    const std::size_t count = static_cast<std::size_t>(std::max(PointsCount, 0));
    if (_sections.size() != count) _sections.assign(count, Platform::Vector3(0.0f));
    return true;
}

void QuadraticBezierCurve::Start() {
    if (!EnsureLine()) return;
    DrawQuadraticBezierCurve();
}

void QuadraticBezierCurve::Update() {
    if (SelfUpdate && CanUpdate) DrawQuadraticBezierCurve();
}

void QuadraticBezierCurve::OnUpdate() {
    if (CanUpdate) DrawQuadraticBezierCurve();
}

void QuadraticBezierCurve::DrawQuadraticBezierCurve() {
    // With any of the three transforms unset nothing is sent, so the line keeps the points it had.
    if (!EnsureLine() || !startPoint || !controlPoint || !endPoint) return;
    const Platform::Vector3 p0 = startPoint->position();
    const Platform::Vector3 p1 = controlPoint->position();
    const Platform::Vector3 p2 = endPoint->position();
    // Index 100 is t = 1, so the default 101 points finish exactly on endPoint.
    for (std::size_t i = 0; i < _sections.size(); ++i)
        _sections[i] = CalculateQuadraticBezierPoint(static_cast<float>(i) / 100.0f, p0, p1, p2);
    _lineRenderer->SetPositions(_sections);
}

void QuadraticBezierCurve::OnReset() {
    if (!EnsureLine()) return;
    std::fill(_sections.begin(), _sections.end(), transform().localPosition());
    _lineRenderer->SetPositions(_sections);
}

void QuadraticBezierCurve::SetPositionsCount() {
    if (_lineRenderer) _lineRenderer->setPositionCount(std::max(PointsCount, 0));
}

} // namespace Zumbrat
