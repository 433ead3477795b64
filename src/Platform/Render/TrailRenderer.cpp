/*
 * Keeps a time-ordered list of past positions and turns it into one line per submission.
 * LateUpdate trims and extends the list, while Submit only reads it and rebuilds the scratch list
 * from the live position back to the oldest point.
 */
#include "Platform/Render/TrailRenderer.h"

#include "Platform/Core/Time.h"
#include "Platform/Render/IRenderer.h"
#include "Platform/Scene/Transform.h"

#include <algorithm>

namespace Platform {

Vector3 TrailRenderer::GetPosition(int aIndex) const {
    // An index out of range gives the origin, which a caller cannot tell from a point stored
    // there.
    if (aIndex < 0 || aIndex >= positionCount()) return Vector3{0.0f};
    return _points[static_cast<std::size_t>(aIndex)].position;
}

void TrailRenderer::LateUpdate() {
    const double now = Time::time();
    // Points are appended in time order, so the first one still young enough ends the expired run.
    // If none is, the whole list is erased.
    const auto expired = std::find_if(_points.begin(), _points.end(),
                                      [&](const TrailPoint& p) { return now - p.time <= static_cast<double>(time); });
    _points.erase(_points.begin(), expired);
    if (!emitting) return;
    const Vector3 here = transform().position();
    // Expiry comes first, so an object at rest gets a fresh point once its last one has gone.
    if (_points.empty() || glm::length(here - _points.back().position) >= minVertexDistance) _points.push_back({here, now});
}

void TrailRenderer::Submit(IRenderer& aRenderer) {
    _scratch.clear();
    _scratch.push_back(transform().position());
    for (auto it = _points.rbegin(); it != _points.rend(); ++it) {
        // Equal neighbours are dropped, so the line has no zero-length segments; an object resting
        // on its only point submits a single point.
        if (it->position != _scratch.back()) _scratch.push_back(it->position);
    }
    LineDraw draw;
    draw.points = _scratch;
    draw.startWidth = startWidth;
    draw.endWidth = endWidth;
    draw.widthMultiplier = widthMultiplier;
    draw.gradient = Gradient::Linear(startColor.ToVector4(), endColor.ToVector4());
    draw.color = drawColor().ToVector4();
    draw.transparent = drawTransparent();
    draw.layers = drawLayers();
    aRenderer.SubmitLine(draw);
}

} // namespace Platform
