#pragma once
// LineRendererScaler: scales a line's width with another object. When the scene starts it stores
// the line's start and end widths; UpdateScale sets both to MainObject's local x scale times the
// stored widths. Not called during play.
#include "Platform/Core/Ref.h"
#include "Platform/Math/Vector.h"
#include "Platform/Render/LineRenderer.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"

#include <tuple>

namespace Platform {
class Transform;
}

namespace Zumbrat {

class LineRendererScaler : public Platform::Behaviour {
public:
    Platform::Ref<Platform::Transform> MainObject;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"MainObject", &LineRendererScaler::MainObject},
    };

    void Start() override;
    void UpdateScale();

    // (start width, end width) as stored at start.
    const Platform::Vector2& initialScale() const { return _initialScale; }

private:
    Platform::Ref<Platform::LineRenderer> _lineRenderer;
    Platform::Vector2 _initialScale{0.0f};
};

} // namespace Zumbrat
