#pragma once
// LineRenderer: a polyline of positionCount points drawn as a camera-facing ribbon.
//
// Point rules (the curve lines depend on them):
//   - setPositionCount keeps the first min(old, new) points; new points are (0, 0, 0); negative
//     counts read as 0.
//   - SetPositions copies the first min(array length, positionCount) entries and leaves the rest
//     of the line as it was, so a full-length array can be sent while the count is lower.
//   - GetPositions copies the first min(array length, positionCount) points and returns how many.
//   - SetPosition / GetPosition ignore (and read as zero) indexes outside the line.
// Points are world positions when useWorldSpace (the default), else local to the object.
//
// Width at a point: widthCurve over the normalised length when it has keys, otherwise
// startWidth..endWidth; times widthMultiplier. Colour: colorGradient along the length times the
// material colour. The point buffer keeps its capacity, so a steady line allocates nothing.
#include "Platform/Math/AnimationCurve.h"
#include "Platform/Math/Vector.h"
#include "Platform/Render/Gradient.h"
#include "Platform/Render/Renderer.h"
#include "Platform/Serialization/Field.h"

#include <span>
#include <tuple>
#include <vector>

namespace Platform {

class LineRenderer final : public Renderer {
public:
    bool useWorldSpace = true;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    AnimationCurve widthCurve; // used instead of start/end width when it has keys
    Gradient colorGradient;    // no keys: opaque white

    // What data files may set (the gradient and material are set by code).
    static constexpr auto kFields = std::tuple{
        Field{"useWorldSpace", &LineRenderer::useWorldSpace},
        Field{"startWidth", &LineRenderer::startWidth},
        Field{"endWidth", &LineRenderer::endWidth},
        Field{"widthMultiplier", &LineRenderer::widthMultiplier},
        Field{"widthCurve", &LineRenderer::widthCurve},
    };

    int positionCount() const { return static_cast<int>(_positions.size()); }
    void setPositionCount(int aCount);

    // Returns the number of points written.
    int SetPositions(std::span<const Vector3> aPositions);
    int GetPositions(std::span<Vector3> aOut) const;
    void SetPosition(int aIndex, const Vector3& aPosition);
    Vector3 GetPosition(int aIndex) const;
    std::span<const Vector3> positions() const { return _positions; }

    // A two-key gradient from the start to the end colour (a convenience of the original API).
    void SetColors(const Color& aStart, const Color& aEnd);

    void Submit(IRenderer& aRenderer) override;

private:
    std::vector<Vector3> _positions;
    // Per-point widths from widthCurve, made again at a submission after the points or the curve
    // changed (a steady line does no per-point work).
    void UpdateWidths();
    std::vector<float> _widths;
    AnimationCurve _widthsCurve; // the curve _widths were made with
    bool _widthsStale = true;
};

} // namespace Platform
