#pragma once
// BezierCurveCalculator: derives two control points from a line's first and last points, at
// 0.33 and 0.66 of the way (not exact thirds), and writes them to the debug log.
// Declared outside the game's namespace: data files name it "BezierCurveCalculator".
#include "Platform/Math/Vector.h"
#include "Platform/Render/LineRenderer.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"

#include <string>
#include <tuple>

class BezierCurveCalculator : public Platform::Behaviour {
public:
    Platform::Vector3 ControlPoint1{0.0f, 0.0f, 0.0f};
    Platform::Vector3 ControlPoint2{0.0f, 0.0f, 0.0f};

    static constexpr auto kFields = std::tuple{
        Platform::Field{"ControlPoint1", &BezierCurveCalculator::ControlPoint1},
        Platform::Field{"ControlPoint2", &BezierCurveCalculator::ControlPoint2},
    };

    // A line without points is logged and changes nothing.
    void Calculate(const Platform::LineRenderer& aLine);

    // The vector's default text: "(x.xx, y.yy, z.zz)", invariant culture.
    static std::string VectorText(const Platform::Vector3& aVector);
};
