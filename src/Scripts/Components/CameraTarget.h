#pragma once
// CameraTarget: when its scene starts, points the camera brain's virtual camera cameraName at
// follow and lookAt, then switches the brain to that camera with a blend. A level scene that
// carries one brings its own targets (the virtual camera's targets read as none once their
// level is unloaded, and the camera then keeps its pose until the next level's target starts).
#include "Libraries/Hivekit/Inject/InjectAttribute.h"
#include "Platform/Core/Ref.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Serialization/Field.h"

#include <string>
#include <tuple>

namespace Essentials::VCam {
class VirtualCameraBrain;
}

namespace Zumbrat {

class CameraTarget : public Platform::Behaviour {
public:
    std::string cameraName = "Main";
    Platform::Ref<Platform::Transform> follow;
    Platform::Ref<Platform::Transform> lookAt;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"cameraName", &CameraTarget::cameraName},
        Platform::Field{"follow", &CameraTarget::follow},
        Platform::Field{"lookAt", &CameraTarget::lookAt},
    };

    // Injected when the component starts.
    Platform::Ref<Essentials::VCam::VirtualCameraBrain> CamBrain;
    void SetCamBrain(Platform::Ref<Essentials::VCam::VirtualCameraBrain> aValue) { CamBrain = std::move(aValue); }
    static constexpr auto kInject = std::tuple{Hivekit::Inject::InjectProperty(&CameraTarget::SetCamBrain)};

    void Start() override;
};

} // namespace Zumbrat
