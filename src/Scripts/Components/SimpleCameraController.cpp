/*
 * Moves the camera rig with the creature, applies the play and boss poses, and hides a prop that
 * blocks the view. Target and _findPlayer link these jobs: LateUpdate needs the flag and fills an
 * empty Target, while FixedUpdate needs only Target, so the line test goes on after StopMoving.
 * SetBossState resets both, so the follow does not fight the tweens over the rig.
 */
#include "Scripts/Components/SimpleCameraController.h"

#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Platform/Math/QuaternionMath.h"
#include "Platform/Physics/Collider.h"
#include "Platform/Physics/Physics.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Tween/Sequence.h"
#include "Platform/Tween/TransformTweens.h"
#include "Scripts/Components/PickItems/Pickable.h"
#include "Scripts/Components/Player/Player.h"
#include "Scripts/Systems/LevelProvider.h"
#include "Scripts/Systems/Services.h"

#include <algorithm>

namespace Zumbrat {

// Defined here because the header only forward-declares Pickable, which is a complete type in this
// place.
SimpleCameraController::SimpleCameraController() = default;
SimpleCameraController::~SimpleCameraController() = default;

std::shared_ptr<LevelProvider> SimpleCameraController::Provider() {
    if (auto provider = _levelProvider.lock()) return provider;
    const auto services = Hivekit::Core::KivEngine::Get<Services>();
    if (!services) return nullptr;
    auto provider = services->Get<LevelProvider>();
    // Only a weak link is cached, so the controller does not keep the provider alive; a null
    // result simply leads to another lookup on the next call.
    _levelProvider = provider;
    return provider;
}

void SimpleCameraController::Start() { Provider(); }

void SimpleCameraController::LateUpdate() {
    if (!_findPlayer) return;
    if (!Target) {
        const auto provider = Provider();
        if (!provider) return;
        const Platform::Ref<Player>& player = provider->Player();
        if (!player || !player->CameraPoint) return;
        Target = player->CameraPoint;
    }
    if (const auto rig = CameraRig.Lock()) rig->setPosition(Target->position());
}

void SimpleCameraController::FixedUpdate() {
    if (!Target) return;
    // Clearing first lets a prop that has left the line show again; one still in the way is shown
    // and hidden within the same step.
    Clear();
    FindObjectHidePlayer();
}

void SimpleCameraController::Clear() {
    // A listed prop may have been destroyed since it was faded (removed by the size gap, or
    // unloaded with its level): its handle reads as none and it is not touched.
    for (const auto& pickable : _pickables)
        if (pickable) pickable->SetVisible(true);
    _pickables.clear();
}

void SimpleCameraController::FindObjectHidePlayer() {
    if (!Target) return;
    Platform::RaycastHit hit;
    const Platform::Vector3 end = Target->position() + Platform::Vector3(0.0f, kLineHeight, 0.0f);
    if (!Platform::Physics::Linecast(transform().position(), end, hit)) return;
    if (!hit.collider) return;
    const Platform::Ref<Pickable> pickable = hit.collider->GetComponent<Pickable>();
    // A nearer collider without a Pickable ends the test, so a prop behind it stays visible.
    if (!pickable) return;
    // After the Clear in FixedUpdate the list is empty; this check keeps out duplicates when the
    // method is called directly.
    if (std::find(_pickables.begin(), _pickables.end(), pickable) != _pickables.end()) return;
    _pickables.push_back(pickable);
    pickable->SetVisible(false);
}

void SimpleCameraController::SetPlayState() {
    // Set before the Camera check, because following moves only the rig and works without a
    // Camera.
    _findPlayer = true;
    if (!Camera) return;
    Camera->setLocalPosition(PlayPosition);
    Camera->setRotation(Platform::QuaternionMath::Euler(PlayRotation));
}

void SimpleCameraController::StopMoving() { _findPlayer = false; }

// The three tweens are joined, so they run side by side over the same duration. Target and the
// flag are reset even when the rig or Camera is missing and no tween starts.
void SimpleCameraController::SetBossState(int /*aLevel*/) {
    Target.Reset();
    _findPlayer = false;
    const auto rig = CameraRig.Lock();
    if (!rig || !Camera) return;
    // Fire and forget: the tweens belong to the tween system and end with their transforms.
    Platform::Sequence::Create()
        .Join(Platform::TweenMove(*rig, Platform::Vector3(0.0f), TransitionDuration))
        .Join(Platform::TweenLocalMove(*Camera, BossPosition, TransitionDuration))
        .Join(Platform::TweenLocalRotate(*Camera, BossRotation, TransitionDuration, Platform::RotateMode::Fast));
}

} // namespace Zumbrat
