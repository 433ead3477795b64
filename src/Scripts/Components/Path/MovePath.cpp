/*
 * Draws the path's guide from the points' world positions. The guide colour is shared state, so it
 * is saved before the first change and put back after the last draw.
 */
#include "Scripts/Components/Path/MovePath.h"

namespace Zumbrat {

void MovePath::OnDrawGuides() {
    if (!StartPoint || !EndPoint) return;
    const Platform::Color before = Platform::Guides::color;
    const Platform::Vector3 start = StartPoint->position(), end = EndPoint->position();
    Platform::Guides::color = Platform::Color(0.0f, 1.0f, 0.0f, 1.0f);
    Platform::Guides::DrawLine(start, end);
    Platform::Guides::DrawWireSphere(start, kGuideRadius);
    Platform::Guides::color = Platform::Color(1.0f, 0.0f, 0.0f, 1.0f);
    Platform::Guides::DrawWireSphere(end, kGuideRadius);
    Platform::Guides::color = before;
}

} // namespace Zumbrat
