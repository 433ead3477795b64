/*
 * Drives a curve's control and end points so that a line reaches out to a target and then follows
 * it. SetTarget must come before MoveToTarget, because it stores the middle position the control
 * point starts from. The tween's completion sets _canUpdate, which turns on the tracking in
 * OnUpdate, and OnReset clears that flag with the target.
 */
#include "Scripts/Components/PickItems/Collector.h"

#include "Platform/Core/Time.h"
#include "Platform/Core/WeakRef.h"
#include "Platform/Math/Mathf.h"
#include "Platform/Tween/Ease.h"
#include "Platform/Tween/TransformTweens.h"

#include <cmath>

namespace Zumbrat {

Platform::Vector3 Collector::GetMiidlePosition() const {
    const Platform::Vector3 s = (Curve && Curve->startPoint) ? Curve->startPoint->position() : transform().position();
    const Platform::Vector3 p = _target ? _target->position() : s;
    // With the defaults, a start at (0, 0, 0) and a target at (100, 0, 0) give (75, 1, 0).
    return s + MiddlePointRatio * (p - s) + Platform::Vector3(0.0f, MiddlePointHeight, 0.0f);
}

void Collector::SetTarget(Platform::Ref<Platform::Transform> aTarget) {
    _target = std::move(aTarget);
    _midddlePosition = GetMiidlePosition();
}

void Collector::MoveToTarget(float aMoveDuration, std::function<void()> aOnComplete) {
    // An incomplete curve ends the call here, and aOnComplete is then not called.
    if (!Curve || !Curve->controlPoint || !Curve->endPoint) return;
    Curve->controlPoint->setPosition(_midddlePosition);
    Curve->OnReset();
    if (const auto& line = Curve->Line()) line->setEnabled(true);
    // The destination is read once; if the target moves during the tween, the first tracking step
    // puts the end point back on it.
    const Platform::Vector3 end = _target ? _target->position() : Curve->endPoint->position();
    // The tween's callback may outlive the collector, so it holds it weakly; the caller's callback
    // runs either way.
    const Platform::WeakRef<Collector> self(Platform::RefTo(this));
    _move = Platform::TweenMove(*Curve->endPoint, end, aMoveDuration)
                .SetEase(Platform::Ease::Linear)
                .OnComplete([self, done = std::move(aOnComplete)] {
                    if (const Platform::Ref<Collector> collector = self.Lock()) collector->_canUpdate = true;
                    if (done) done();
                });
}

void Collector::OnUpdate() {
    if (!Curve) return;
    if (_target && _canUpdate && Curve->controlPoint && Curve->endPoint) {
        const Platform::Vector3 target = _target->position();
        transform().LookAt(target);
        Curve->endPoint->setPosition(target);
        Platform::Transform& control = *Curve->controlPoint;
        // A 0.02 s frame at rate 1 closes 2% of the gap. The clamp keeps a long frame from
        // carrying the point past its goal.
        const float t = Platform::Mathf::Clamp01(Platform::Time::deltaTime() * MiddlePointLerpSpeed);
        const Platform::Vector3 from = control.position();
        control.setPosition(from + (GetMiidlePosition() - from) * t);
        Platform::Vector3 local = control.localPosition();
        // The sine replaces local x instead of adding to it, so the wiggle cannot build up over
        // frames.
        local.x = WiggleMagnitude * std::sin(static_cast<float>(Platform::Time::time()) * WiggleSpeed);
        control.setLocalPosition(local);
    }
    // This stands outside the tracking block so that the curve also updates while the tween is
    // still moving its end.
    if (Curve->CanUpdate) Curve->OnUpdate();
}

void Collector::OnReset() {
    _target = {};
    _canUpdate = false;
    if (Curve && Curve->Line()) Curve->Line()->setEnabled(false);
}

void Collector::Scale(float aScale) {
    if (Curve && Curve->Line()) Curve->Line()->widthMultiplier = aScale;
}

} // namespace Zumbrat
