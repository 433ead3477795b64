#pragma once
// MovePath: a straight path between two points that path movers travel. Its designer guide
// (Platform/Render/Guides.h) is a green line from the start to the end point, with a green wire
// sphere of radius 1000 round the start and a red one round the end.
#include "Platform/Core/Ref.h"
#include "Platform/Render/Guides.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Serialization/Field.h"

#include <tuple>

namespace Zumbrat {

class MovePath : public Platform::Behaviour, public Platform::IGuideSource {
public:
    static constexpr float kGuideRadius = 1000.0f;

    Platform::Ref<Platform::Transform> StartPoint;
    Platform::Ref<Platform::Transform> EndPoint;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"StartPoint", &MovePath::StartPoint},
        Platform::Field{"EndPoint", &MovePath::EndPoint},
    };

    ~MovePath() override { Platform::Guides::RemoveSource(*this); }
    void OnEnable() override { Platform::Guides::AddSource(*this); }
    void OnDisable() override { Platform::Guides::RemoveSource(*this); }
    // Draws nothing while either point is missing; leaves the guide colour as it found it.
    void OnDrawGuides() override;
    const Platform::GameObject* GuideObject() const override { return &gameObject(); }
};

} // namespace Zumbrat
