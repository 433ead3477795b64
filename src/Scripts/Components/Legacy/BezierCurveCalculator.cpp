/*
 * Calculate reads a line's two ends, places both control points on the straight segment between
 * them and logs the results through VectorText.
 */
#include "Scripts/Components/Legacy/BezierCurveCalculator.h"

#include "Platform/Log/Debug.h"
#include "Platform/Math/VectorMath.h"
#include "Platform/Text/Format.h"

std::string BezierCurveCalculator::VectorText(const Platform::Vector3& aVector) {
    return Platform::FormatInvariant("({0:0.00}, {1:0.00}, {2:0.00})", aVector.x, aVector.y, aVector.z);
}

void BezierCurveCalculator::Calculate(const Platform::LineRenderer& aLine) {
    // Keeps the index positionCount() - 1 from becoming -1; a single point passes and serves as
    // both ends.
    if (aLine.positionCount() < 1) {
        Platform::Debug::LogWarning("The line has no points; no control points calculated");
        return;
    }
    const Platform::Vector3 start = aLine.GetPosition(0);
    const Platform::Vector3 end = aLine.GetPosition(aLine.positionCount() - 1);
    const Platform::Vector3 direction = Platform::VectorMath::Normalized(end - start);
    const float distance = Platform::VectorMath::Distance(start, end);
    // Unit direction times distance restores the full offset: from (0, 0, 0) to (10, 0, 0) the two
    // points land at x = 3.3 and 6.6.
    ControlPoint1 = start + direction * distance * 0.33f;
    ControlPoint2 = start + direction * distance * 0.66f;
    Platform::Debug::Log("Control Point 1: " + VectorText(ControlPoint1));
    Platform::Debug::Log("Control Point 2: " + VectorText(ControlPoint2));
}
