/*
 * Turns requests for a boss state into Animator triggers, and feeds the foot goals during the
 * animator's IK pass. The state setters change Weight at once, but it reaches the feet only when
 * OnAnimatorIK next runs. OnEnable and OnDisable attach and detach the two handlers that receive
 * the take-off and the IK pass.
 */
#include "Scripts/Components/Boss/BossAnimator.h"

namespace Zumbrat {

int BossAnimator::IdleHash() {
    // Hashed on the first call and kept for later ones.
    static const int hash = Platform::Animator::StringToHash("Idle");
    return hash;
}
int BossAnimator::RunHash() {
    static const int hash = Platform::Animator::StringToHash("Run");
    return hash;
}
int BossAnimator::JumpHash() {
    static const int hash = Platform::Animator::StringToHash("Jump");
    return hash;
}
int BossAnimator::HitHash() {
    static const int hash = Platform::Animator::StringToHash("Hit");
    return hash;
}
int BossAnimator::DeathHash() {
    static const int hash = Platform::Animator::StringToHash("Death");
    return hash;
}

// Without an Animator the trigger is dropped, though the setters above it still change Weight.
void BossAnimator::Trigger(int aHash) {
    if (Animator) Animator->SetTrigger(aHash);
}

void BossAnimator::SetIdleState() {
    Weight = 1.0f;
    Trigger(IdleHash());
}

void BossAnimator::SetRunState() {
    Weight = 0.0f;
    Trigger(RunHash());
}

// Leaves Weight as it was: a jump straight after SetRunState keeps the feet at 0.
void BossAnimator::SetJumpState() { Trigger(JumpHash()); }
void BossAnimator::SetDeathState() { Trigger(DeathHash()); }
void BossAnimator::PlayHit() { Trigger(HitHash()); }
void BossAnimator::SetWalkState() { Trigger(IdleHash()); }

void BossAnimator::SetHitLayerWeight(int aWeight) {
    if (Animator) Animator->SetLayerWeight(1, static_cast<float>(aWeight));
}

void BossAnimator::SetRootMotion(bool aOn) {
    if (Animator) Animator->applyRootMotion = aOn;
}

void BossAnimator::OnJump() {
    if (!OnJumpEvent.IsEmpty()) OnJumpEvent();
}

// The layer index is ignored. A missing foot point skips only that foot's position; both weights
// are still set.
void BossAnimator::OnAnimatorIK(int) {
    if (!Animator) return;
    using Platform::AvatarIKGoal;
    Animator->SetIKPositionWeight(AvatarIKGoal::LeftFoot, Weight);
    Animator->SetIKPositionWeight(AvatarIKGoal::RightFoot, Weight);
    if (LeftFootPoint) Animator->SetIKPosition(AvatarIKGoal::LeftFoot, LeftFootPoint->position());
    if (RightFootPoint) Animator->SetIKPosition(AvatarIKGoal::RightFoot, RightFootPoint->position());
}

void BossAnimator::OnEnable() {
    if (AnimationInvocker) {
        AnimationInvocker->OnEvent.Add(this, &BossAnimator::OnJump);
        // Remembered so that OnDisable detaches from this invoker even if the field has been
        // reassigned.
        _listenedInvoker = AnimationInvocker;
    }
    if (Animator) {
        Animator->OnAnimatorIK.Add(this, &BossAnimator::OnAnimatorIK);
        _listenedAnimator = Animator;
    }
}

void BossAnimator::OnDisable() {
    if (!_listenedInvoker.IsEmpty()) _listenedInvoker->OnEvent.Remove(this, &BossAnimator::OnJump);
    if (!_listenedAnimator.IsEmpty()) _listenedAnimator->OnAnimatorIK.Remove(this, &BossAnimator::OnAnimatorIK);
    _listenedInvoker = {};
    _listenedAnimator = {};
}

} // namespace Zumbrat
