#pragma once
// QuadraticBezierCurve: the tentacle's line, a quadratic curve from startPoint over
// controlPoint to endPoint sampled into PointsCount points at t = i / 100 whatever the count
// (with 51 points the line ends halfway along the curve). The points are world positions.
#include "Platform/Core/Ref.h"
#include "Platform/Math/Vector.h"
#include "Platform/Render/LineRenderer.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Serialization/Field.h"

#include <tuple>
#include <vector>

namespace Zumbrat {

class QuadraticBezierCurve : public Platform::Behaviour {
public:
    Platform::Ref<Platform::Transform> startPoint;
    Platform::Ref<Platform::Transform> controlPoint;
    Platform::Ref<Platform::Transform> endPoint;
    int PointsCount = 101;
    // Redraw every frame by itself; the tentacle redraws it through OnUpdate instead.
    bool SelfUpdate = false;
    bool CanUpdate = true;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"startPoint", &QuadraticBezierCurve::startPoint},
        Platform::Field{"controlPoint", &QuadraticBezierCurve::controlPoint},
        Platform::Field{"endPoint", &QuadraticBezierCurve::endPoint},
        Platform::Field{"PointsCount", &QuadraticBezierCurve::PointsCount},
        Platform::Field{"SelfUpdate", &QuadraticBezierCurve::SelfUpdate},
        Platform::Field{"CanUpdate", &QuadraticBezierCurve::CanUpdate},
    };

    const Platform::Ref<Platform::LineRenderer>& Line() const { return _lineRenderer; }
    const std::vector<Platform::Vector3>& Sections() const { return _sections; }

    static Platform::Vector3 CalculateQuadraticBezierPoint(float aT, const Platform::Vector3& aP0,
                                                           const Platform::Vector3& aP1, const Platform::Vector3& aP2);
    void DrawQuadraticBezierCurve();
    // Draws when CanUpdate.
    void OnUpdate();
    // Collapses every point onto this object's own local position.
    void OnReset();
    void SetPositionsCount();

    void Start() override;
    void Update() override;

private:
    // Also done on first use, so a curve asked to draw before its Start still has its line.
    bool EnsureLine();

    std::vector<Platform::Vector3> _sections;
    Platform::Ref<Platform::LineRenderer> _lineRenderer;
};

} // namespace Zumbrat
