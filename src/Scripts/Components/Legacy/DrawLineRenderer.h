#pragma once
// DrawLineRenderer: every frame, puts Point2 over the XZ midpoint of Point1 and Point3 at the
// height Point2Ypositio and draws the quadratic curve through the three points, sampled at
// t = 0, s, 2s, ... while t <= 1 with s = 1 / vertexCount and t summed in single precision
// (13 samples for the default 12; a count whose step does not sum to exactly 1 misses the end
// point). A negative count, or one above kMaxSamples, draws nothing and warns once instead of
// looping without end.
// Declared outside the game's namespace: data files name it "DrawLineRenderer".
#include "Platform/Core/Ref.h"
#include "Platform/Math/Vector.h"
#include "Platform/Render/LineRenderer.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Serialization/Field.h"

#include <tuple>
#include <vector>

class DrawLineRenderer : public Platform::Behaviour {
public:
    static constexpr int kMaxSamples = 10000;

    Platform::Ref<Platform::GameObject> Point1;
    Platform::Ref<Platform::GameObject> Point2;
    Platform::Ref<Platform::GameObject> Point3;
    Platform::Ref<Platform::LineRenderer> linerenderer;
    float vertexCount = 12.0f;
    float Point2Ypositio = 2.0f;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"Point1", &DrawLineRenderer::Point1},
        Platform::Field{"Point2", &DrawLineRenderer::Point2},
        Platform::Field{"Point3", &DrawLineRenderer::Point3},
        Platform::Field{"linerenderer", &DrawLineRenderer::linerenderer},
        Platform::Field{"vertexCount", &DrawLineRenderer::vertexCount},
        Platform::Field{"Point2Ypositio", &DrawLineRenderer::Point2Ypositio},
    };

    const std::vector<Platform::Vector3>& Samples() const { return _samples; }

    void Update() override;

private:
    void WarnOnce(const char* aProblem);
    std::vector<Platform::Vector3> _samples; // kept between frames, so a steady curve allocates nothing
    bool _warned = false;
};
