/*
 * Moves the main camera once per step: the active virtual camera poses it, or, while a blend is
 * unfinished, the blender takes the step instead. Awake gathers the cameras, picks the active one
 * and the blender, and sets _ready last; stepping and switching do nothing before that. A switch
 * stores the old camera as the previous one, starts a blend or snaps, and then toggles the camera
 * objects. Cameras are looked up by object name throughout, so names should be unique under one
 * brain.
 */
#include "Libraries/Essentials/VCam/Scripts/VirtualCameraBrain.h"

#include "Platform/Core/Time.h"
#include "Platform/Log/Debug.h"

#include <algorithm>

namespace Essentials::VCam {

VirtualCameraBrain::VirtualCameraBrain() = default;
VirtualCameraBrain::~VirtualCameraBrain() = default;

void VirtualCameraBrain::Awake() {
    // Read once here: a rule table assigned after waking is ignored, and InitBlending keeps using
    // the brain's own curve and time.
    _hasCustomBlends = static_cast<bool>(customBlends);
    _cameras = GetComponentsInChildren<VirtualCamera>(true);
    if (!mainCamera) {
        Platform::Debug::LogError("VirtualCameraBrain " + name() + " has no main camera; it stays idle", this);
        return;
    }
    if (_cameras.empty()) {
        Platform::Debug::LogError("VirtualCameraBrain " + name() + " has no virtual camera; it stays idle", this);
        return;
    }
    // Every camera is bound now, not on its first use, so a later switch can call Track and Aim at
    // once.
    for (const auto& camera : _cameras) camera->Initialize(mainCamera);
    _activeCamera = _cameras.front();
    // The start camera is matched by name among the gathered cameras; if none has its name, the
    // first gathered camera stays active.
    if (startCamera) {
        const auto found = GetVirtualCamera(startCamera->name());
        if (found) _activeCamera = found;
    }
    SetActiveCamera(_activeCamera->name());
    _prevCamera = _activeCamera;
    _blenderComponent = GetComponent<IVcamBlend>();
    // A blender component on this object wins over the built-in one. _blender only points at the
    // choice, so the member that holds it must stay set as long as _blender is used.
    if (_blenderComponent) {
        _blender = _blenderComponent.Get();
    } else {
        _commonBlender = std::make_unique<CommonBlender>();
        _blender = _commonBlender.get();
    }
    _blender->Init(this);
    _ready = true;
}

// The three phase methods each test the mode, so a given mode moves the camera in one phase only.
// The fixed phase passes the fixed step, the other two the frame's.
void VirtualCameraBrain::FixedUpdate() {
    if (mode == CameraUpdateMode::FixedStep) UpdateCameras(Platform::Time::fixedDeltaTime());
}

void VirtualCameraBrain::Update() {
    if (mode == CameraUpdateMode::PerFrame) UpdateCameras(Platform::Time::deltaTime());
}

void VirtualCameraBrain::LateUpdate() {
    if (mode == CameraUpdateMode::LateFrame) UpdateCameras(Platform::Time::deltaTime());
}

void VirtualCameraBrain::UpdateCameras(float aDelta) {
    if (!_ready || !_activeCamera) return;
    Platform::Transform* camera = CamTransform();
    if (camera == nullptr) return;
    if (_blender->IsComplete()) {
        camera->setPosition(_activeCamera->Track(*camera, aDelta));
        // The new position is already written when Aim receives the transform, so swapping these
        // two lines would aim from the previous step's place.
        camera->setRotation(_activeCamera->Aim(*camera, aDelta));
        return;
    }
    _blender->Execute(aDelta);
    // Reached only in a step that began with a blend unfinished. A callback registered while
    // nothing blends therefore waits for the end of the next blend.
    if (_blender->IsComplete() && _onBlendingComplete) {
        // Moved out first: a callback that registers a new one keeps it for the next blend.
        auto callback = std::move(_onBlendingComplete);
        // A moved-from std::function has an unspecified state, so it is emptied explicitly;
        // otherwise the test above could pass again after a later blend.
        _onBlendingComplete = nullptr;
        callback();
    }
}

void VirtualCameraBrain::ChangeCamera(const std::string& aCameraName, bool useBLending) {
    if (!_ready) return;
    if (_activeCamera && _activeCamera->name() == aCameraName) return;
    const auto next = GetVirtualCamera(aCameraName);
    if (!next) return;
    // Both members are set before InitBlending, which reads them as the from and to names: going
    // from "A" to "B" looks up the rule for ("A", "B").
    _prevCamera = _activeCamera;
    _activeCamera = next;
    if (mainCamera) {
        mainCamera->orthographic = next->mode == CameraMode::Orthographic;
        mainCamera->nearClipPlane = next->near;
        mainCamera->farClipPlane = next->far;
    }
    if (useBLending) {
        InitBlending();
    } else if (Platform::Transform* camera = CamTransform()) {
        // Without a blend the camera is posed right here, with a step of 1 in place of the frame's
        // time.
        camera->setPosition(next->Track(*camera, 1.0f));
        camera->setRotation(next->Aim(*camera, 1.0f));
    }
    SetActiveCamera(aCameraName);
}

void VirtualCameraBrain::SetActiveCamera(const std::string& aCameraName) {
    // Checked before anything is toggled, so an unknown name leaves the objects as they are
    // instead of switching them all off.
    const bool known = std::any_of(_cameras.begin(), _cameras.end(), [&](const auto& c) { return c && c->name() == aCameraName; });
    if (!known) {
        Platform::Debug::LogWarning("Camera " + aCameraName + " not found!", this);
        return;
    }
    for (const auto& camera : _cameras) {
        if (camera) camera->gameObject().SetActive(camera->name() == aCameraName);
    }
}

void VirtualCameraBrain::InitBlending() {
    if (_hasCustomBlends && customBlends) {
        const BlendData& rule = customBlends->Get(_prevCamera ? _prevCamera->name() : std::string(), _activeCamera->name());
        _blender->InitBlend(rule.curve, rule.time);
    } else {
        _blender->InitBlend(blendCurve, blendTime);
    }
}

void VirtualCameraBrain::SetTargetToVirtualCamera(const std::string& aCameraName, const Platform::Ref<Platform::Transform>& aCameraTarget,
                                                  const Platform::Ref<Platform::Transform>& aLookAtTarget) {
    const auto camera = GetVirtualCamera(aCameraName);
    if (!camera) return;
    // The targets belong to the virtual camera, so they stay with it through later switches. Empty
    // references are stored too and replace the earlier targets.
    camera->follow = aCameraTarget;
    camera->lookAt = aLookAtTarget;
}

void VirtualCameraBrain::SetTargetToCurrentCamera(const Platform::Ref<Platform::Transform>& aCameraTarget,
                                                  const Platform::Ref<Platform::Transform>& aLookAtTarget) {
    if (!_activeCamera) return;
    _activeCamera->follow = aCameraTarget;
    _activeCamera->lookAt = aLookAtTarget;
}

void VirtualCameraBrain::SetTargetToAllVirtualCameras(const Platform::Ref<Platform::Transform>& aCameraTarget,
                                                      const Platform::Ref<Platform::Transform>& aLookAtTarget) {
    for (const auto& camera : _cameras) {
        if (!camera) continue;
        camera->follow = aCameraTarget;
        camera->lookAt = aLookAtTarget;
    }
}

// The first live camera with the name is returned, and an empty reference when there is none.
Platform::Ref<VirtualCamera> VirtualCameraBrain::GetVirtualCamera(std::string_view aCameraName) const {
    for (const auto& camera : _cameras) {
        if (camera && camera->name() == aCameraName) return camera;
    }
    return nullptr;
}

void VirtualCameraBrain::SetFov(float aFov) {
    // The floor is 1 and there is no ceiling: 0.2 becomes 1, 200 stays 200. The virtual cameras'
    // own fov values are not touched.
    if (mainCamera) mainCamera->fieldOfView = std::max(aFov, 1.0f);
}

// Does not depend on Awake: it gathers and initializes a camera itself. startCamera must be set
// for anything to happen, but the pose comes from the first camera whose own object is active.
void VirtualCameraBrain::UpdateCamerasImmediately() {
    if (!mainCamera || !startCamera) return;
    Platform::Transform* transform = CamTransform();
    for (const auto& camera : GetComponentsInChildren<VirtualCamera>(true)) {
        if (!camera || !camera->gameObject().activeSelf()) continue;
        camera->Initialize(mainCamera);
        transform->setPosition(camera->Track(*transform, 1.0f));
        transform->setRotation(camera->Aim(*transform, 1.0f));
        return;
    }
}

// Null when the main camera is unset, destroyed or has no object. Looked up anew on each call, so
// the pointer should not be kept across frames.
Platform::Transform* VirtualCameraBrain::CamTransform() const {
    Platform::Camera* camera = mainCamera.GetIfAlive();
    return camera != nullptr && camera->HasGameObject() ? &camera->transform() : nullptr;
}

Platform::Vector3 VirtualCameraBrain::CamPosition() const {
    Platform::Transform* transform = CamTransform();
    return transform != nullptr ? transform->position() : Platform::Vector3(0.0f);
}

Platform::Quaternion VirtualCameraBrain::CamRotation() const {
    Platform::Transform* transform = CamTransform();
    return transform != nullptr ? transform->rotation() : Platform::Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
}

} // namespace Essentials::VCam
