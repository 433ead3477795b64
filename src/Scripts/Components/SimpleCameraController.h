#pragma once
// SimpleCameraController: the gameplay camera rig. In the lobby and during play it snaps the rig
// onto the creature's camera point every late step; when the level time is up it stops
// following; for the boss fight it tweens the rig to the world origin and the camera to the boss
// pose. Every physics step while it has a target it fades the one edible prop that stands first
// on the line from its own object to a point 2 units above the target.
//
// The level provider is looked up when the component starts and again, lazily, whenever it is
// not there yet, so the follow works whichever start hook (this one or Game's, which adds the
// Services scenario) runs first.
//
// Its late step runs before the camera brain's (the brain's execution order is later), so a
// virtual camera that follows the controller's camera sees this frame's pose. Content should
// never let the brain's main camera and this controller's Camera be one transform: the brain
// would overwrite the pose the controller sets.
#include "Platform/Core/Ref.h"
#include "Platform/Core/WeakRef.h"
#include "Platform/Math/Vector.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Serialization/Field.h"

#include <memory>
#include <tuple>
#include <vector>

namespace Zumbrat {

class LevelProvider;
class Pickable;

class SimpleCameraController : public Platform::Behaviour {
public:
    // How high above the target the line of sight ends.
    static constexpr float kLineHeight = 2.0f;

    // The rig is the camera's parent and the controller sits on the camera or the rig, so the
    // link to the rig may point up the tree: it is held weakly (a Ref up the tree would keep the
    // two objects' memory alive after they are destroyed).
    Platform::WeakRef<Platform::Transform> CameraRig;
    // The camera under the rig (the member keeps its file name; the class it would clash with
    // is always written Platform::Camera).
    Platform::Ref<Platform::Transform> Camera;
    // The followed point; filled lazily with the creature's camera point.
    Platform::Ref<Platform::Transform> Target;
    Platform::Vector3 PlayPosition{0.0f};
    Platform::Vector3 PlayRotation{0.0f}; // degrees, world rotation
    Platform::Vector3 BossPosition{0.0f};
    Platform::Vector3 BossRotation{0.0f}; // degrees, local rotation
    float TransitionDuration = 0.0f;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"CameraRig", &SimpleCameraController::CameraRig},
        Platform::Field{"Camera", &SimpleCameraController::Camera},
        Platform::Field{"Target", &SimpleCameraController::Target},
        Platform::Field{"PlayPosition", &SimpleCameraController::PlayPosition},
        Platform::Field{"PlayRotation", &SimpleCameraController::PlayRotation},
        Platform::Field{"BossPosition", &SimpleCameraController::BossPosition},
        Platform::Field{"BossRotation", &SimpleCameraController::BossRotation},
        Platform::Field{"TransitionDuration", &SimpleCameraController::TransitionDuration},
    };

    SimpleCameraController();
    ~SimpleCameraController() override;

    // Follow on; the camera's local position and world rotation take the play pose at once.
    void SetPlayState();
    // Follow off; the rig stays and the line test goes on with the target it has.
    void StopMoving();
    // Target and follow off, then the rig to the origin and the camera to the boss pose over
    // TransitionDuration (default ease). aLevel, the creature's size level, is not used.
    void SetBossState(int aLevel);

    // Shows every faded prop again (those destroyed meanwhile are skipped) and empties the list.
    void Clear();
    // The line test: fades the prop hit first on the line, if the hit object is one.
    void FindObjectHidePlayer();

    bool IsFollowing() const { return _findPlayer; }
    // The props faded by the last line test (at most one); entries read as none once destroyed.
    const std::vector<Platform::Ref<Pickable>>& Pickables() const { return _pickables; }

    void Start() override;
    void LateUpdate() override;
    void FixedUpdate() override;

private:
    // The level provider, looked up again while it is missing.
    std::shared_ptr<LevelProvider> Provider();

    std::weak_ptr<LevelProvider> _levelProvider;
    std::vector<Platform::Ref<Pickable>> _pickables;
    bool _findPlayer = false;
};

} // namespace Zumbrat
