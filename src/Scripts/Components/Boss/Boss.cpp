#include "Scripts/Components/Boss/Boss.h"

#include "Platform/Core/Time.h"
#include "Platform/Log/Debug.h"
#include "Platform/Math/Mathf.h"
#include "Platform/Math/QuaternionMath.h"

#include <glm/geometric.hpp>

namespace Zumbrat {

namespace QM = Platform::QuaternionMath;

namespace {

constexpr float kTurnSpeed = 13.0f;
// The engine's test for a zero direction.
constexpr float kZeroSquared = 9.99999944e-11f;

} // namespace

void Boss::Awake() { Transform = Platform::RefTo(transform()); }

void Boss::Update() {
    if (_canMove) MoveStep(Platform::Time::deltaTime());
}

void Boss::BossPanick() {
    ++_panicRuns;
    if (Points.empty() || !Points[0]) {
        Platform::Debug::LogWarning("Boss `" + gameObject().name() + "` has no way points to run along", this);
        return;
    }
    _pointsIndex = 0;
    _canMove = true;
    _moveTimer = 0.0f;
    _endPoint = Points[0]->localPosition();
    _startPoint = transform().localPosition();
    UpdateMoveDuration();
    if (BossAnimator) BossAnimator->SetRunState();
}

void Boss::UpdateMoveDuration() {
    _moveToPointDuration = Speed > 0.0f ? glm::distance(_startPoint, _endPoint) / Speed : 0.0f;
}

void Boss::MoveStep(float aDeltaTime) {
    Platform::Transform& self = transform();
    const Platform::Vector3 towards = _endPoint - self.localPosition();
    // Facing a zero direction would be undefined: keep the rotation.
    const float lengthSquared = glm::dot(towards, towards);
    if (lengthSquared >= kZeroSquared)
        self.setLocalRotation(QM::Slerp(self.localRotation(), QM::LookRotation(towards), kTurnSpeed * aDeltaTime));
    // A leg of zero length (a way point where the boss stands, or no speed) is done at once
    // instead of dividing by zero.
    const float t = _moveToPointDuration > 0.0f ? Platform::Mathf::Clamp01(_moveTimer / _moveToPointDuration) : 1.0f;
    self.setLocalPosition(_startPoint + (_endPoint - _startPoint) * t);
    _moveTimer += aDeltaTime;
    if (_moveToPointDuration > _moveTimer) return;
    ++_pointsIndex;
    if (_pointsIndex < static_cast<int>(Points.size()) && Points[static_cast<std::size_t>(_pointsIndex)]) {
        _moveTimer = 0.0f;
        _endPoint = Points[static_cast<std::size_t>(_pointsIndex)]->localPosition();
        _startPoint = self.localPosition();
        UpdateMoveDuration();
    } else {
        _canMove = false;
    }
}

} // namespace Zumbrat
