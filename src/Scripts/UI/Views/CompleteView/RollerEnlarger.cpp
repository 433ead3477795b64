/*
 * Swings a needle by moving a time value back and forth and turning it through the curve into an
 * angle. The drawn rotation and the factor both come from that same angle calculation, so stopping
 * the swing leaves a time from which the factor can still be read.
 */
#include "Scripts/UI/Views/CompleteView/RollerEnlarger.h"

#include "Libraries/Hivekit/Utils/KivAngle.h"
#include "Platform/UI/Label.h"
#include "Platform/Core/Time.h"
#include "Platform/Math/QuaternionMath.h"

#include <algorithm>
#include <cmath>

namespace Zumbrat {

void RollerEnlarger::OnDestroy() {
    if (_tm) _tm->Kill();
    _tm.reset();
    _isAnimate = false;
}

void RollerEnlarger::Animate(bool aValue) {
    if (aValue) {
        if (_isAnimate) return;
        _isAnimate = true;
        // The tasks call back into this component; the manager is killed when it goes.
        _tm = Hivekit::Tasks::KivTaskManager::Do(true);
        // The stored time is not reset here, so a restarted swing first rises from wherever the
        // last one stopped.
        _tm->Task([this] { return Rise(); }).Task([this] { return Fall(); });
        return;
    }
    if (!_isAnimate) return;
    // Killing comes before the reset because the reset only drops this component's share of the
    // manager.
    if (_tm) _tm->Kill();
    _tm.reset();
    _isAnimate = false;
}

bool RollerEnlarger::Rise() {
    // The needle is drawn before the time advances; at speed 4 a 0.02 s frame then adds 0.08.
    UpdateNeedle();
    _animationTime += animationSpeed * Platform::Time::deltaTime();
    if (_animationTime >= 1.0f) {
        _animationTime = 1.0f;
        return true;
    }
    return false;
}

bool RollerEnlarger::Fall() {
    UpdateNeedle();
    _animationTime -= animationSpeed * Platform::Time::deltaTime();
    if (_animationTime <= 0.0f) {
        _animationTime = 0.0f;
        return true;
    }
    return false;
}

void RollerEnlarger::SetValue(std::string aText) {
    if (aText == LblValue) return;
    LblValue = std::move(aText);
    if (ValueLabel) ValueLabel->setText(LblValue);
}

float RollerEnlarger::NeedleAngle() const {
    return Hivekit::Utils::KivAngle::LerpDeg(lowerAngle, upperAngle, curve.Evaluate(_animationTime));
}

void RollerEnlarger::UpdateNeedle() {
    if (pivot) pivot->setLocalRotation(Platform::QuaternionMath::Euler(0.0f, 0.0f, NeedleAngle()));
}

void RollerEnlarger::Reset() {
    _animationTime = 0.5f;
    UpdateNeedle();
}

float RollerEnlarger::GetFactor() {
    // Adding the magnitude of lowerAngle, expected at or below zero, counts degrees from the lower
    // end. With lengths 20, 40, 20 and a lower angle of -40, a needle at 0 gives 40 and lands in
    // the middle segment; at -20 it gives 20 and the first segment takes it.
    const float v = NeedleAngle() + std::abs(lowerAngle);
    CurrentValue = v;
    float s = 0.0f;
    for (const FactorItem& item : factors) {
        if (s <= v && v <= s + item.length) return item.coef;
        s += item.length;
        FactorValue = s;
    }
    return 1.0f;
}

} // namespace Zumbrat
