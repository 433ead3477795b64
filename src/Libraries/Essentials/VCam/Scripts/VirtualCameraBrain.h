#pragma once
// VirtualCameraBrain: drives the main camera from the virtual cameras on its object and below
// it. In the engine phase its mode names it writes the active camera's tracked position, then its
// aimed rotation, to the main camera; it switches cameras by name, at once or with a blend whose
// time and curve come from a rule table or its own defaults.
//
// Virtual cameras are best authored as leaf objects beside each other: switching activates only
// the objects named like the active camera, so a camera above another (or on the brain's own
// object) would switch the others off with it.
//
// The brain steps after the other behaviours of each phase (its execution order is later), so a
// virtual camera whose target another late step moves (the gameplay camera rig) tracks this
// frame's position, never the last one's.
//
// A brain without a main camera or without any virtual camera logs one error when it wakes and
// then stays idle; it never moves anything.
#include "Libraries/Essentials/VCam/Scripts/CommonBlender.h"
#include "Libraries/Essentials/VCam/Scripts/CustomBlends.h"
#include "Libraries/Essentials/VCam/Scripts/VcamTypes.h"
#include "Libraries/Essentials/VCam/Scripts/VirtualCamera.h"
#include "Platform/Core/Ref.h"
#include "Platform/Math/AnimationCurve.h"
#include "Platform/Render/Camera.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace Essentials::VCam {

class VirtualCameraBrain : public Platform::Behaviour {
public:
    static constexpr std::string_view Version = "0.5.0";
    static constexpr int kExecutionOrder = 100;

    Platform::Ref<Platform::Camera> mainCamera;
    CameraUpdateMode mode = CameraUpdateMode::LateFrame;
    Platform::Ref<CustomBlends> customBlends;
    float blendTime = 1.0f;
    Platform::AnimationCurve blendCurve = Platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Platform::Ref<VirtualCamera> startCamera;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"mainCamera", &VirtualCameraBrain::mainCamera},
        Platform::Field{"mode", &VirtualCameraBrain::mode},
        Platform::Field{"customBlends", &VirtualCameraBrain::customBlends},
        Platform::Field{"blendTime", &VirtualCameraBrain::blendTime},
        Platform::Field{"blendCurve", &VirtualCameraBrain::blendCurve},
        Platform::Field{"startCamera", &VirtualCameraBrain::startCamera},
    };

    VirtualCameraBrain();
    ~VirtualCameraBrain() override;

    int ExecutionOrder() const override { return kExecutionOrder; }
    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;

    // One update of the camera with the given step (what the phase of `mode` calls).
    void UpdateCameras(float aDelta);

    // Switches to the camera named aCameraName; nothing when it is already active or unknown.
    // Clip planes and projection follow at once; the field of view changes only in a blend.
    void ChangeCamera(const std::string& aCameraName, bool useBLending = true);
    void SetTargetToVirtualCamera(const std::string& aCameraName, const Platform::Ref<Platform::Transform>& aCameraTarget,
                                  const Platform::Ref<Platform::Transform>& aLookAtTarget);
    void SetTargetToCurrentCamera(const Platform::Ref<Platform::Transform>& aCameraTarget,
                                  const Platform::Ref<Platform::Transform>& aLookAtTarget);
    void SetTargetToAllVirtualCameras(const Platform::Ref<Platform::Transform>& aCameraTarget,
                                      const Platform::Ref<Platform::Transform>& aLookAtTarget);
    Platform::Ref<VirtualCamera> GetVirtualCamera(std::string_view aCameraName) const;
    void SetFov(float aFov);
    // The callback runs once, when the running (or next) blend completes; it replaces any earlier.
    void OnBlendingCompete(std::function<void()> aCallback) { _onBlendingComplete = std::move(aCallback); }
    // Snaps the main camera to the first active virtual camera under the brain.
    void UpdateCamerasImmediately();

    bool IsAwake() const { return _ready; }
    const Platform::Ref<VirtualCamera>& ActiveCamera() const { return _activeCamera; }
    const Platform::Ref<VirtualCamera>& PrevCamera() const { return _prevCamera; }
    const std::vector<Platform::Ref<VirtualCamera>>& Cameras() const { return _cameras; }
    Platform::Transform* CamTransform() const;
    Platform::Vector3 CamPosition() const;
    Platform::Quaternion CamRotation() const;

private:
    void SetActiveCamera(const std::string& aCameraName);
    void InitBlending();

    std::vector<Platform::Ref<VirtualCamera>> _cameras;
    bool _hasCustomBlends = false;
    bool _ready = false;
    Platform::Ref<IVcamBlend> _blenderComponent;    // a blender on the brain's object, if any
    std::unique_ptr<CommonBlender> _commonBlender;  // else the brain's own
    IVcamBlend* _blender = nullptr;                 // the one in use; non-owning
    Platform::Ref<VirtualCamera> _activeCamera;
    Platform::Ref<VirtualCamera> _prevCamera;
    std::function<void()> _onBlendingComplete;
};

} // namespace Essentials::VCam
