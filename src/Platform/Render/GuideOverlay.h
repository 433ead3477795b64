#pragma once
// GuideOverlay: the developer overlay of designer guides. Installed as the guide drawer
// (Guides::Install), it turns every shape into line segments in world space (a box, filled or
// not, into its 12 edges, a sphere into three great circles) and, while it is on, has the guide
// sources draw once per frame and hands the segments to the scene's renderer as thin lines
// drawn over the whole scene, between the scene's draws and the present. Off (the default) it
// costs nothing: no source is asked to draw. Its list keeps its capacity, so a steady overlay
// allocates nothing per frame.
#include "Platform/Render/IGuideDrawer.h"

#include <array>
#include <vector>

namespace Platform {

class GuideOverlay final : public IGuideDrawer {
public:
    static constexpr int kSphereSegments = 24;
    // World width of a guide line: about two pixels at the distances the game's camera keeps.
    static constexpr float kLineWidth = 0.04f;

    bool IsOn() const { return _on; }
    void SetOn(bool aOn) { _on = aOn; }
    void Toggle() { _on = !_on; }

    void DrawLine(const Matrix4x4& aMatrix, const Vector3& aFrom, const Vector3& aTo, const Color& aColor) override;
    void DrawCube(const Matrix4x4& aMatrix, const Vector3& aCenter, const Vector3& aSize, const Color& aColor,
                  bool aWire) override;
    void DrawSphere(const Matrix4x4& aMatrix, const Vector3& aCenter, float aRadius, const Color& aColor,
                    bool aWire) override;
    // While on: has the sources draw and submits the segments to SceneRenderer::renderer().
    void Frame() override;

    struct Segment {
        std::array<Vector3, 2> points;
        Color color;
    };
    // The segments of the latest frame the overlay drew (empty once it is switched off).
    const std::vector<Segment>& Segments() const { return _segments; }

private:
    bool _on = false;
    std::vector<Segment> _segments;
};

} // namespace Platform
