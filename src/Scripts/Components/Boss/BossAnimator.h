#pragma once
// BossAnimator: the boss's animation control over its Animator: the five triggers, the hit
// layer's weight, root motion, the foot goals (both feet take `Weight` and the positions of the
// two foot points in every IK pass) and the jump clip's take-off, passed on as OnJumpEvent.
//
// It listens to the invoker and the animator while it is enabled (from OnEnable to OnDisable),
// so a boss switched off and on again still hears its take-off.
#include "Scripts/Components/Boss/AnimationInvocker.h"

#include "Platform/Animation/Animator.h"
#include "Platform/Core/Ref.h"
#include "Platform/Events/Event.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Serialization/Field.h"

#include <tuple>

namespace Zumbrat {

class BossAnimator final : public Platform::Behaviour {
public:
    // Raised when the jump clip reaches its take-off.
    Platform::Event<> OnJumpEvent;

    Platform::Ref<Platform::Animator> Animator;
    Platform::Ref<Zumbrat::AnimationInvocker> AnimationInvocker;
    // Seconds of the final jump move.
    float JumpDuration = 0.237f;
    // Foot goal weight, 0..1.
    float Weight = 1.0f;
    Platform::Ref<Platform::Transform> LeftFootPoint;
    Platform::Ref<Platform::Transform> RightFootPoint;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"Animator", &BossAnimator::Animator},
        Platform::Field{"AnimationInvocker", &BossAnimator::AnimationInvocker},
        Platform::Field{"JumpDuration", &BossAnimator::JumpDuration},
        Platform::Field{"Weight", &BossAnimator::Weight},
        Platform::Field{"LeftFootPoint", &BossAnimator::LeftFootPoint},
        Platform::Field{"RightFootPoint", &BossAnimator::RightFootPoint},
    };

    static int IdleHash();
    static int RunHash();
    static int JumpHash();
    static int HitHash();
    static int DeathHash();

    // Weight 1, "Idle".
    void SetIdleState();
    // Weight 0, "Run".
    void SetRunState();
    void SetJumpState();
    void SetDeathState();
    void PlayHit();
    // "Idle"; not used in play.
    void SetWalkState();
    void SetIkWeight(int aWeight) { Weight = static_cast<float>(aWeight); }
    void SetHitLayerWeight(int aWeight);
    void SetRootMotion(bool aOn);

    // Raises OnJumpEvent when it has subscribers.
    void OnJump();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Trigger(int aHash);
    void OnAnimatorIK(int aLayer);

    // What the handlers were added to, so they come off those even after a field changed.
    Platform::Ref<Zumbrat::AnimationInvocker> _listenedInvoker;
    Platform::Ref<Platform::Animator> _listenedAnimator;
};

} // namespace Zumbrat
