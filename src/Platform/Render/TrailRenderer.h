#pragma once
// TrailRenderer: a ribbon behind a moving object. Each LateUpdate it drops points older than
// `time` seconds (scaled game time) and, while emitting, adds the object's position once it has
// moved minVertexDistance from the newest point. The ribbon runs from the object (startWidth,
// startColor) to the oldest point (endWidth, endColor). Disabling the renderer forgets the
// points. The point buffer keeps its capacity, so a steady trail allocates nothing.
#include "Platform/Math/Vector.h"
#include "Platform/Render/Renderer.h"
#include "Platform/Serialization/Field.h"

#include <tuple>
#include <vector>

namespace Platform {

class TrailRenderer final : public Renderer {
public:
    float time = 5.0f;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color endColor{1.0f, 1.0f, 1.0f, 1.0f};
    float minVertexDistance = 0.1f;
    bool emitting = true;

    static constexpr auto kFields = std::tuple{
        Field{"time", &TrailRenderer::time},
        Field{"startWidth", &TrailRenderer::startWidth},
        Field{"endWidth", &TrailRenderer::endWidth},
        Field{"widthMultiplier", &TrailRenderer::widthMultiplier},
        Field{"startColor", &TrailRenderer::startColor},
        Field{"endColor", &TrailRenderer::endColor},
        Field{"minVertexDistance", &TrailRenderer::minVertexDistance},
        Field{"emitting", &TrailRenderer::emitting},
    };

    // Stored points, oldest first (the object's current position is not among them).
    int positionCount() const { return static_cast<int>(_points.size()); }
    Vector3 GetPosition(int aIndex) const;
    void Clear() { _points.clear(); }

    void LateUpdate() override;
    void Submit(IRenderer& aRenderer) override;

protected:
    void OnRendererDisable() override { Clear(); }

private:
    struct TrailPoint {
        Vector3 position{0.0f};
        double time = 0.0;
    };
    std::vector<TrailPoint> _points;
    std::vector<Vector3> _scratch; // head first, for the submission
};

} // namespace Platform
