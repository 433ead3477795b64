#pragma once
// MovingPath: the chain of points a path walker runs along once it panics. The points are
// expected to share the walker's parent space (the walker compares local positions). Its
// designer guide (Platform/Render/Guides.h) is a line in Color between consecutive points.
#include "Platform/Core/Ref.h"
#include "Platform/Render/Guides.h"
#include "Platform/Math/Vector.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Serialization/Field.h"

#include <tuple>
#include <vector>

namespace Zumbrat {

class MovingPath : public Platform::Behaviour, public Platform::IGuideSource {
public:
    std::vector<Platform::Ref<Platform::Transform>> Points;
    // Colour of the guide line between the points (editor display only).
    Platform::Color Color{0.0f, 1.0f, 0.0f, 1.0f};

    static constexpr auto kFields = std::tuple{
        Platform::Field{"Points", &MovingPath::Points},
        Platform::Field{"Color", &MovingPath::Color},
    };

    ~MovingPath() override { Platform::Guides::RemoveSource(*this); }
    void OnEnable() override { Platform::Guides::AddSource(*this); }
    void OnDisable() override { Platform::Guides::RemoveSource(*this); }
    // A missing point breaks the line there: the segments on either side of it are skipped.
    void OnDrawGuides() override;
    const Platform::GameObject* GuideObject() const override { return &gameObject(); }
};

} // namespace Zumbrat
