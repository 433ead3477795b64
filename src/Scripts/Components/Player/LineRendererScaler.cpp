/*
 * Start must find the line and store its widths first; until then UpdateScale does nothing.
 */
#include "Scripts/Components/Player/LineRendererScaler.h"

#include "Platform/Scene/Transform.h"

namespace Zumbrat {

void LineRendererScaler::Start() {
    _lineRenderer = GetComponent<Platform::LineRenderer>();
    if (_lineRenderer) _initialScale = {_lineRenderer->startWidth, _lineRenderer->endWidth};
}

void LineRendererScaler::UpdateScale() {
    if (!_lineRenderer || !MainObject) return;
    const float scale = MainObject->localScale().x;
    // Uses the stored width, so repeated calls don't compound: 0.2 at scale 1.5 stays 0.3.
    _lineRenderer->startWidth = scale * _initialScale.x;
    _lineRenderer->endWidth = scale * _initialScale.y;
}

} // namespace Zumbrat
