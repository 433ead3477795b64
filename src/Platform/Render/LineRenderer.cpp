/*
 * Edits to the points only mark the per-point widths as stale; Submit rebuilds them when they are
 * needed, then hands the backend one LineDraw for the whole line. However many points moved since
 * the last frame, the widths are computed at most once per submission, and not at all while the
 * width curve has no keys.
 */
#include "Platform/Render/LineRenderer.h"

#include "Platform/Render/IRenderer.h"
#include "Platform/Scene/Transform.h"

#include <algorithm>
#include <cstddef>

namespace Platform {

void LineRenderer::setPositionCount(int aCount) {
    // Clamped before the cast, since a negative int would turn into a huge unsigned size.
    _positions.resize(static_cast<std::size_t>(std::max(aCount, 0)), Vector3{0.0f});
    _widthsStale = true;
}

int LineRenderer::SetPositions(std::span<const Vector3> aPositions) {
    const std::size_t n = std::min(aPositions.size(), _positions.size());
    std::copy_n(aPositions.begin(), n, _positions.begin());
    _widthsStale = true;
    return static_cast<int>(n);
}

int LineRenderer::GetPositions(std::span<Vector3> aOut) const {
    const std::size_t n = std::min(aOut.size(), _positions.size());
    std::copy_n(_positions.begin(), n, aOut.begin());
    return static_cast<int>(n);
}

void LineRenderer::SetPosition(int aIndex, const Vector3& aPosition) {
    if (aIndex < 0 || aIndex >= positionCount()) return;
    _positions[static_cast<std::size_t>(aIndex)] = aPosition;
    _widthsStale = true;
}

Vector3 LineRenderer::GetPosition(int aIndex) const {
    if (aIndex < 0 || aIndex >= positionCount()) return Vector3{0.0f};
    return _positions[static_cast<std::size_t>(aIndex)];
}

void LineRenderer::SetColors(const Color& aStart, const Color& aEnd) {
    colorGradient = Gradient::Linear(aStart.ToVector4(), aEnd.ToVector4());
}

void LineRenderer::Submit(IRenderer& aRenderer) {
    // Lines of fewer than two points are still handed over (the backend draws nothing for them),
    // so what the frame holds mirrors the enabled renderers exactly.
    LineDraw draw;
    draw.points = _positions;
    draw.startWidth = startWidth;
    draw.endWidth = endWidth;
    draw.widthMultiplier = widthMultiplier;
    if (widthCurve.length() > 0 && !_positions.empty()) {
        // The curve is a public field, written without a setter to raise the flag, so it is also
        // compared with the copy the current widths were made from.
        if (_widthsStale || !(widthCurve == _widthsCurve)) UpdateWidths();
        draw.widths = _widths;
    }
    draw.gradient = colorGradient;
    draw.color = drawColor().ToVector4();
    draw.useWorldSpace = useWorldSpace;
    if (!useWorldSpace) draw.localToWorld = transform().localToWorldMatrix();
    draw.transparent = drawTransparent();
    draw.layers = drawLayers();
    aRenderer.SubmitLine(draw);
}

void LineRenderer::UpdateWidths() {
    // The curve runs over the normalised length, as the gradient does.
    _widths.resize(_positions.size());
    // The full length comes first, so that each point's share of it can serve as the curve's time:
    // points at x = 0, 1 and 4 give t = 0, 0.25 and 1.
    float total = 0.0f;
    for (std::size_t i = 1; i < _positions.size(); ++i) total += glm::length(_positions[i] - _positions[i - 1]);
    float along = 0.0f;
    for (std::size_t i = 0; i < _positions.size(); ++i) {
        if (i > 0) along += glm::length(_positions[i] - _positions[i - 1]);
        // All points coincident: spread the curve evenly instead of dividing by zero.
        const std::size_t last = _positions.size() - 1;
        // Three coincident points get t = 0, 0.5 and 1; a single point reads the curve at 0.
        const float t = total > 0.0f ? along / total
                        : last > 0   ? static_cast<float>(i) / static_cast<float>(last)
                                     : 0.0f;
        _widths[i] = widthCurve.Evaluate(t);
    }
    _widthsCurve = widthCurve;
    _widthsStale = false;
}

} // namespace Platform
