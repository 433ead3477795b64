#pragma once
// IGuideDrawer: where designer guides go (the lines, boxes and spheres that components draw to
// show their shapes; no behaviour of the game depends on them). Every shape comes with the
// guide matrix and colour in force when it was drawn (see Guides.h). The null drawer drops
// them (release builds and the default), the recording drawer keeps them (tests), and the
// overlay draws them as lines in the frame (developer builds, switched by a key).
#include "Platform/Math/Vector.h"

namespace Platform {

class IGuideDrawer {
public:
    virtual ~IGuideDrawer() = default;
    virtual void DrawLine(const Matrix4x4& aMatrix, const Vector3& aFrom, const Vector3& aTo, const Color& aColor) = 0;
    virtual void DrawCube(const Matrix4x4& aMatrix, const Vector3& aCenter, const Vector3& aSize, const Color& aColor,
                          bool aWire) = 0;
    virtual void DrawSphere(const Matrix4x4& aMatrix, const Vector3& aCenter, float aRadius, const Color& aColor,
                            bool aWire) = 0;
    // Once per frame, after LateUpdate and the scene's draws, before the present: a drawer that
    // shows guides in the frame has them drawn and submits them here; the others do nothing.
    virtual void Frame() {}
};

class NullGuideDrawer final : public IGuideDrawer {
public:
    void DrawLine(const Matrix4x4&, const Vector3&, const Vector3&, const Color&) override {}
    void DrawCube(const Matrix4x4&, const Vector3&, const Vector3&, const Color&, bool) override {}
    void DrawSphere(const Matrix4x4&, const Vector3&, float, const Color&, bool) override {}
};

} // namespace Platform
