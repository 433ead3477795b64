/*
 * Moves a creature's legs by placing each foot and the middle point of its curve. Start gathers
 * the legs, detaches them from the body and fills the queue that MoveEndPoint takes turns from, so
 * it must come before the first OnUpdate. OnUpdate redraws the curves, then either holds the idle
 * sway or counts time toward the next step. FootDatas, the queue and the back-leg list share the
 * same leg objects, so a change made through one shows in the others.
 */
#include "Scripts/Components/Legacy/Blobrin.h"

#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Core/Time.h"
#include "Platform/Math/QuaternionMath.h"
#include "Platform/Math/VectorMath.h"
#include "Platform/Random/Random.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Tween/Ease.h"
#include "Platform/Tween/TransformTweens.h"
#include "Scripts/Helpers/Extensions.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace Zumbrat {

// The flag comes in by reference, so each kind of problem is silenced separately.
void Blobrin::WarnOnce(bool& aWarned, const char* aProblem) {
    if (aWarned) return;
    aWarned = true;
    A::Warning(std::string("`") + name() + "` " + aProblem, "[Blobrin]");
}

const Platform::Transform& Blobrin::Body() const { return Parent ? *Parent : transform(); }

void Blobrin::Start() {
    if (FootDatas.empty()) Collect();
    if (Parent) {
        // The legs become siblings of the body, so its movement no longer drags the planted feet
        // along.
        Platform::Transform* legsParent = Parent->parent();
        for (std::size_t i = Foots.size(); i-- > 0;)
            if (Foots[i]) Foots[i]->SetParent(legsParent, true);
    } else {
        WarnOnce(_warnedNoBody, "has no body (Parent); its legs stay where they are");
    }
    // The queue is filled only here; a later Collect changes FootDatas but not the legs that take
    // turns.
    for (const Leg& leg : FootDatas)
        if (leg) _footsQueue.push_back(leg);
    // Starting past the delay makes the first OnUpdate that is not idle move a foot at once.
    _timer = DelayToMoveFoots + 0.1f;
}

void Blobrin::OnDestroy() {
    // The middle points stand beside the body, not under this object: their sways would outlive it.
    for (const Leg& leg : FootDatas)
        if (leg && leg->MiddleTween) leg->MiddleTween.Kill(false);
}

void Blobrin::Collect() {
    FootDatas.clear();
    for (const auto& foot : Foots) {
        // Both GetChild calls below need two children; a leg that fails is left out, so indices in
        // FootDatas can differ from those in Foots.
        if (!foot || foot->childCount() < 2) {
            A::Warning("A leg of `" + name() + "` lacks its middle point and foot children; skipped", "[Blobrin]");
            continue;
        }
        const auto curve = foot->GetComponent<QuadraticBezierCurve>();
        auto leg = std::make_shared<FootData>(Platform::RefTo(foot->GetChild(0)), Platform::RefTo(foot->GetChild(1)), curve);
        leg->LineController = foot->GetComponent<LineRendererController>();
        // The curve takes its line when it first draws; before that it is the line on its object.
        if (leg->LineController && curve)
            leg->LineController->lineRenderer =
                curve->Line() ? curve->Line() : curve->GetComponent<Platform::LineRenderer>();
        FootDatas.push_back(std::move(leg));
    }
}

void Blobrin::OnUpdate() {
    for (const Leg& leg : FootDatas)
        if (leg && leg->Curve) leg->Curve->OnUpdate(); // draws only while CanUpdate
    if (Idle) {
        // _idleState holds the last state applied, so SetIdle runs on a change of Idle and not
        // every frame.
        if (!_idleState) {
            SetIdle(true);
            _idleState = true;
        }
        // Leaving here freezes _timer, so the wait for the next step resumes where it stopped.
        return;
    }
    if (_idleState) {
        SetIdle(false);
        _idleState = false;
    }
    // The timer is tested before this frame's time is added: with a 0.25 delay and 0.1 s frames it
    // reads 0.1, 0.2, then 0.3, so a foot moves every third frame.
    if (_timer >= DelayToMoveFoots) {
        MoveEndPoint();
        _timer = 0.0f;
    }
    _timer += Platform::Time::deltaTime();
}

void Blobrin::SetIdle(bool aIdle) {
    for (const Leg& leg : FootDatas) {
        if (!leg || !leg->MiddlePoint || !leg->EndPoint) continue;
        if (aIdle) {
            // Two sways would pull one middle point two ways; the older one stops where it is.
            if (leg->MiddleTween) leg->MiddleTween.Kill(false);
            leg->MiddlePointPos = leg->MiddlePoint->position();
            // A separate draw for each leg keeps the sways out of step; the default IdleDuration
            // gives 0.375 to 0.75 s one way.
            const float duration = Platform::Random::RangeFloat(0.5f * IdleDuration, IdleDuration);
            const Platform::Ref<Platform::Transform> middle = leg->MiddlePoint;
            const Platform::Vector3 back = leg->MiddlePointPos;
            leg->MiddleTween = Platform::TweenMove(*leg->MiddlePoint, leg->EndPoint->position(), duration)
                                   .SetLoops(-1, Platform::LoopType::Yoyo)
                                   .SetEase(Platform::Ease::Linear)
                                   .OnComplete([middle, back, duration] {
                                       // Never reached: the sway loops until it is killed.
                                       if (middle) Platform::TweenMove(*middle, back, duration);
                                   });
        } else if (leg->MiddleTween) {
            leg->MiddleTween.SetLoops(0);
            // The middle point stays wherever the sway left it until this leg's next foot move
            // places it again.
            leg->MiddleTween.Kill(false);
        }
    }
}

void Blobrin::MoveEndPoint() {
    if (_footsQueue.empty()) {
        WarnOnce(_warnedNoLegs, "has no legs to move");
        return;
    }
    if (NavigationPoints.empty()) {
        WarnOnce(_warnedNoPoints, "has no navigation points; its feet stay where they are");
        return;
    }
    // Legs A, B, C become B, C, A, and A, now at the back, is the one that moves.
    std::rotate(_footsQueue.begin(), _footsQueue.begin() + 1, _footsQueue.end());
    const Leg& leg = _footsQueue.back();
    const Platform::Ref<Platform::Transform> point = Extensions::GetRandom(NavigationPoints);
    const float ratio = Platform::Random::RangeFloat(0.65f, 0.95f);
    // The leg has already gone to the back, so a missing point costs it this turn but cannot block
    // the others.
    if (!point || !leg->EndPoint || !leg->MiddlePoint) return;
    const Platform::Vector3 target = point->position();
    leg->EndPoint->setPosition(target);
    leg->EndPointPos = target;
    leg->MiddlePointPos = GetMiddlePosition(transform().position(), target, ratio);
    leg->MiddlePoint->setPosition(leg->MiddlePointPos);
}

void Blobrin::FindBackPoints() {
    // Each call rebuilds the list, so BackFoots() shows the pose at the last call and not the
    // current one.
    _backFoots.clear();
    const Platform::Transform& body = Body();
    const Platform::Vector3 forward = body.forward();
    for (const Leg& leg : FootDatas) {
        if (!leg || !leg->EndPoint) continue;
        const Platform::Vector3 direction = Platform::VectorMath::Normalized(leg->EndPoint->position() - body.position());
        // A negative dot product means more than 90 degrees from forward; a foot exactly beside
        // the body gives 0 and is not counted.
        if (Platform::VectorMath::Dot(direction, forward) < 0.0f) _backFoots.push_back(leg);
    }
}

std::vector<Blobrin::Leg> Blobrin::GetFootsFromQueue() const { return {_footsQueue.begin(), _footsQueue.end()}; }

std::vector<Blobrin::Leg> Blobrin::GetFoots(std::vector<Leg> aLegs) const {
    // Must come before the sort, whose comparison reads both end points unchecked. The list is a
    // copy, so the caller's stays whole.
    std::erase_if(aLegs, [](const Leg& aLeg) { return !aLeg || !aLeg->EndPoint; });
    const Platform::Vector3 body = Body().position();
    std::stable_sort(aLegs.begin(), aLegs.end(), [&](const Leg& aLeft, const Leg& aRight) {
        return Platform::VectorMath::Distance(aLeft->EndPoint->position(), body) >
            Platform::VectorMath::Distance(aRight->EndPoint->position(), body);
    });
    const int count = static_cast<int>(aLegs.size());
    // Five legs give an upper bound of 3, two give 2. The outer min brings an empty list to 0 at
    // most, so the resize never grows the list with null legs.
    const int k = std::min(Platform::Random::RangeInt(1, std::min(count, 3)), count);
    aLegs.resize(static_cast<std::size_t>(std::max(k, 0)));
    return aLegs;
}

Platform::Vector3 Blobrin::GetMiddlePosition(const Platform::Vector3& aStart, const Platform::Vector3& aTarget,
                                             float aRatio) const {
    // From (0, 0, 0) to (10, 0, 0) with ratio 0.8 and the default height 0.5 the result is (8,
    // 0.5, 0).
    return aStart + (aTarget - aStart) * aRatio + Platform::Vector3(0.0f, MiddlePointHeight, 0.0f);
}

Platform::Vector3 Blobrin::RandomPointInRadius() const {
    // With the defaults a lies in 2.5 to 7.5 and r between half of a and a, so the distance from
    // the body is 1.25 to 7.5.
    const float a = Platform::Random::RangeFloat(Radius * RadiusMultiplierMin, Radius * RadiusMultiplierMax);
    const float r = Platform::Random::RangeFloat(a * 0.5f, a);
    // Half a turn keeps the sine at 0 or above, so once rotated the point lies ahead of the body
    // or beside it, not behind.
    const float phi = Platform::Random::RangeFloat(0.0f, std::numbers::pi_v<float>);
    const Platform::Transform& body = Body();
    const Platform::Quaternion look = Platform::QuaternionMath::LookRotation(body.forward());
    return body.position() + look * Platform::Vector3(r * std::cos(phi), 0.0f, r * std::sin(phi));
}

void Blobrin::HideLine(const Leg& aLeg, std::function<void()> aOnComplete) {
    // aOnComplete is not called on this path, so a caller gets no signal for a leg without a line
    // controller.
    if (!aLeg || !aLeg->LineController) return;
    aLeg->LineController->HideLine(DelayToMoveFoots * 0.25f, std::move(aOnComplete));
}

void Blobrin::ShowLine(const Leg& aLeg) {
    if (!aLeg || !aLeg->LineController) return;
    // A quarter of the step delay, 0.0625 s by default, the same time HideLine takes.
    aLeg->LineController->ShowLine(DelayToMoveFoots * 0.25f);
}

} // namespace Zumbrat
