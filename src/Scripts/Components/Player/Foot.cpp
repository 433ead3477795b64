/*
 * Looks up the leg's pieces on its own object, replacing earlier references; the sway gets its
 * line only if a sway was found.
 */
#include "Scripts/Components/Player/Foot.h"

#include "Platform/Render/LineRenderer.h"

namespace Zumbrat {

void Foot::Collect() {
    Curve = GetComponent<CubicBezierCurve>();
    LineRendererController = GetComponent<Zumbrat::LineRendererController>();
    WaveAnimation = GetComponent<FenwoldGames::WaveAnimation>();
    LineRendererScaler = GetComponent<Zumbrat::LineRendererScaler>();
    if (WaveAnimation) WaveAnimation->LineRenderer = GetComponent<Platform::LineRenderer>();
}

} // namespace Zumbrat
