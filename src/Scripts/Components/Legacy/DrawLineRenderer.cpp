#include "Scripts/Components/Legacy/DrawLineRenderer.h"

#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Math/VectorMath.h"
#include "Platform/Scene/Transform.h"

#include <string>

void DrawLineRenderer::WarnOnce(const char* aProblem) {
    if (_warned) return;
    _warned = true;
    A::Warning("`" + name() + "` " + aProblem + "; it draws nothing", "[DrawLineRenderer]");
}

void DrawLineRenderer::Update() {
    if (!Point1 || !Point2 || !Point3) {
        WarnOnce("lacks one of its three points");
        return;
    }
    // Samples are t = 0, s, 2s, ... <= 1. A negative step never passes 1, and a tiny one stops
    // growing t once it falls below t's precision; a count of 0 (an infinite step) gives one.
    if (vertexCount < 0.0f || vertexCount > static_cast<float>(kMaxSamples)) {
        WarnOnce("has a vertexCount that is not a number of samples");
        return;
    }
    const float step = 1.0f / vertexCount;
    const Platform::Vector3 p1 = Point1->transform().position();
    const Platform::Vector3 p3 = Point3->transform().position();
    Point2->transform().setPosition({(p1.x + p3.x) * 0.5f, Point2Ypositio, (p1.z + p3.z) * 0.5f});
    const Platform::Vector3 p2 = Point2->transform().position();
    _samples.clear();
    for (float t = 0.0f; t <= 1.0f; t += step) {
        _samples.push_back(
            Platform::VectorMath::Lerp(Platform::VectorMath::Lerp(p1, p2, t), Platform::VectorMath::Lerp(p2, p3, t), t));
    }
    if (!linerenderer) return;
    linerenderer->setPositionCount(static_cast<int>(_samples.size()));
    linerenderer->SetPositions(_samples);
}
