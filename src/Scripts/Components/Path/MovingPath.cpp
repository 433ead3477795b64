/*
 * Draws the chain pair by pair, joining point i - 1 to point i; fewer than two points give no
 * line.
 */
#include "Scripts/Components/Path/MovingPath.h"

namespace Zumbrat {

void MovingPath::OnDrawGuides() {
    Platform::Guides::color = Color;
    for (std::size_t i = 1; i < Points.size(); ++i)
        if (Points[i - 1] && Points[i]) Platform::Guides::DrawLine(Points[i - 1]->position(), Points[i]->position());
}

} // namespace Zumbrat
