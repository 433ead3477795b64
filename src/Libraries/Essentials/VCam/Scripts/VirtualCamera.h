#pragma once
// VirtualCamera: a named pose source for the one main camera. It renders nothing: the brain asks
// the active one for a position (its tracker) and a rotation (its aim), both components on the
// same object. Its identity is its object's name.
#include "Libraries/Essentials/VCam/Scripts/IVcamAim.h"
#include "Libraries/Essentials/VCam/Scripts/IVcamTrack.h"
#include "Libraries/Essentials/VCam/Scripts/VcamTypes.h"
#include "Platform/Core/Ref.h"
#include "Platform/Render/Camera.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Serialization/Field.h"

#include <string>
#include <tuple>

namespace Essentials::VCam {

class VirtualCamera : public Platform::Behaviour {
public:
    Platform::Ref<Platform::Transform> follow;
    Platform::Ref<Platform::Transform> lookAt;
    CameraMode mode = CameraMode::Perspective;
    float fov = 60.0f;
    float orthographicSize = 5.0f; // kept for the data; nothing applies it
    float near = 0.3f;
    float far = 1000.0f;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"follow", &VirtualCamera::follow},
        Platform::Field{"lookAt", &VirtualCamera::lookAt},
        Platform::Field{"mode", &VirtualCamera::mode},
        Platform::Field{"fov", &VirtualCamera::fov},
        Platform::Field{"orthographicSize", &VirtualCamera::orthographicSize},
        Platform::Field{"near", &VirtualCamera::near},
        Platform::Field{"far", &VirtualCamera::far},
    };

    // Binds the tracker and aim of this object and the main camera served. A missing tracker
    // or aim is logged here once; that half of the pose then stays where the camera is.
    void Initialize(const Platform::Ref<Platform::Camera>& aCamera);

    Platform::Vector3 Track(const Platform::Transform& aCamera, float aDelta);
    Platform::Quaternion Aim(const Platform::Transform& aCamera, float aDelta);

    const std::string& ID() const { return name(); }
    std::string ToString() const { return name(); }
    IVcamTrack* GetTracker() const { return _tracker.Get(); }
    const Platform::Ref<Platform::Camera>& Camera() const { return _camera; }

    template <class T>
    Platform::Ref<T> GetCameraComponent() const {
        return GetComponent<T>();
    }
    template <class T>
    bool HasCameraComponent() const {
        return static_cast<bool>(GetComponent<T>());
    }

private:
    Platform::Ref<IVcamTrack> _tracker;
    Platform::Ref<IVcamAim> _aim;
    Platform::Ref<Platform::Camera> _camera;
};

} // namespace Essentials::VCam
