/*
 * Gathers guide shapes as world-space segments and submits them as lines. Frame drives the cycle:
 * it empties the list, has the guide sources draw, then passes on what the Draw methods collected.
 * Cubes and spheres both end in DrawLine, the one place that appends. The Draw methods don't test
 * _on, so a shape drawn before Frame is cleared unsubmitted.
 */
#include "Platform/Render/GuideOverlay.h"

#include "Platform/Render/Guides.h"
#include "Platform/Render/IRenderer.h"
#include "Platform/Render/RenderSubmissions.h"
#include "Platform/Render/SceneRenderer.h"

#include <cmath>
#include <numbers>

namespace Platform {
namespace {
// The w of 1 lets the matrix's translation apply; the resulting w is dropped without a divide, so
// the matrix must be affine.
Vector3 Apply(const Matrix4x4& aMatrix, const Vector3& aPoint) { return Vector3(aMatrix * glm::vec4(aPoint, 1.0f)); }
} // namespace

void GuideOverlay::DrawLine(const Matrix4x4& aMatrix, const Vector3& aFrom, const Vector3& aTo, const Color& aColor) {
    _segments.push_back({{Apply(aMatrix, aFrom), Apply(aMatrix, aTo)}, aColor});
}

void GuideOverlay::DrawCube(const Matrix4x4& aMatrix, const Vector3& aCenter, const Vector3& aSize, const Color& aColor,
                            bool) {
    const Vector3 h = aSize * 0.5f;
    Vector3 corners[8];
    // Bits 0, 1 and 2 of the index pick the positive side in x, y and z: corner 5 is +x, -y, +z.
    // Joining only from a clear bit to the set one yields each edge once.
    for (int i = 0; i < 8; ++i)
        corners[i] = aCenter + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    // Corners whose numbers differ in one bit share an edge.
    for (int i = 0; i < 8; ++i)
        for (const int bit : {1, 2, 4})
            if ((i & bit) == 0) DrawLine(aMatrix, corners[i], corners[i | bit], aColor);
}

void GuideOverlay::DrawSphere(const Matrix4x4& aMatrix, const Vector3& aCenter, float aRadius, const Color& aColor,
                              bool) {
    const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(kSphereSegments);
    // Each pass leaves one axis at zero, giving rings in the yz, xz and xy planes, 72 segments in
    // all.
    for (int axis = 0; axis < 3; ++axis) {
        auto on = [&](int aIndex) {
            const float angle = step * static_cast<float>(aIndex);
            const float c = std::cos(angle) * aRadius, s = std::sin(angle) * aRadius;
            return aCenter + (axis == 0 ? Vector3(0.0f, c, s) : axis == 1 ? Vector3(c, 0.0f, s) : Vector3(c, s, 0.0f));
        };
        // The last segment ends at a full turn, which closes the ring.
        for (int i = 0; i < kSphereSegments; ++i) DrawLine(aMatrix, on(i), on(i + 1), aColor);
    }
}

void GuideOverlay::Frame() {
    // Clearing before the _on test is what empties Segments() after switching off.
    _segments.clear();
    if (!_on) return;
    Guides::DrawSources();
    IRenderer* renderer = SceneRenderer::renderer();
    if (!renderer) return;
    for (const Segment& segment : _segments) {
        LineDraw line;
        line.points = segment.points;
        line.startWidth = kLineWidth;
        line.endWidth = kLineWidth;
        line.color = glm::vec4(segment.color.r, segment.color.g, segment.color.b, segment.color.a);
        line.transparent = segment.color.a < 1.0f;
        line.overlay = true;
        line.layers = 0xFFFFFFFFu; // every camera
        renderer->SubmitLine(line);
    }
}

} // namespace Platform
