#pragma once
// FollowCamera: a stand-in camera rig until the virtual cameras drive the main camera. Each
// LateUpdate it puts its object at the target's position plus a world-space offset and turns it
// to look at the target. Without a target it stays where it is.
#include "Platform/Core/Ref.h"
#include "Platform/Math/Vector.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"

#include <tuple>

namespace Platform {
class Transform;
}

namespace Zumbrat {

class FollowCamera : public Platform::Behaviour {
public:
    Platform::Ref<Platform::Transform> target;
    Platform::Vector3 offset{0.0f, 12.0f, -10.0f};

    static constexpr auto kFields = std::tuple{
        Platform::Field{"target", &FollowCamera::target},
        Platform::Field{"offset", &FollowCamera::offset},
    };

    void LateUpdate() override;
};

} // namespace Zumbrat
