#include "Scripts/Components/Path/MoverByPath.h"

#include "Libraries/Hivekit/Core/KivDelayed.h"
#include "Platform/Core/Time.h"
#include "Platform/Core/WeakRef.h"
#include "Platform/Math/Mathf.h"
#include "Platform/Math/QuaternionMath.h"
#include "Platform/Math/VectorMath.h"
#include "Platform/Random/Random.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"

namespace Zumbrat {

namespace QM = Platform::QuaternionMath;
namespace VM = Platform::VectorMath;

void MoverByPath::Awake() {
    _animator = GetComponent<Platform::Animator>();
}

void MoverByPath::OnDestroy() {
    if (_panicCall) _panicCall->Kill();
    _panicCall.reset();
}

void MoverByPath::SetIsActive(bool aActive) {
    if (aActive) return;
    KillPanic();
    if (_panicCall) _panicCall->Kill();
    _panicCall.reset();
}

void MoverByPath::Panick() {
    if (!MovingPath || MovingPath->Points.empty()) return;
    const float delay = Platform::Random::Range(0.0f, MaxDelayForRun);
    // The walker may be unloaded before the call fires: the call holds it weakly.
    const Platform::WeakRef<MoverByPath> self(Platform::RefTo(this));
    _panicCall = Hivekit::Core::KivDelayed::Call(delay, [self] {
        if (const Platform::Ref<MoverByPath> walker = self.Lock()) walker->BeginRun();
    });
}

void MoverByPath::BeginRun() {
    _pointsIndex = 0;
    _moveTimer = 0.0f;
    _startPoint = transform().localPosition();
    if (!PointPosition(0, _endPoint)) return;
    UpdateMoveDuration();
    if (_animator) _animator->SetTrigger("Run");
    CanMove = true;
}

bool MoverByPath::PointPosition(int aIndex, Platform::Vector3& aOut) const {
    if (!MovingPath || aIndex < 0 || static_cast<std::size_t>(aIndex) >= MovingPath->Points.size()) return false;
    const Platform::Ref<Platform::Transform>& point = MovingPath->Points[static_cast<std::size_t>(aIndex)];
    if (!point) return false;
    aOut = point->localPosition();
    return true;
}

void MoverByPath::UpdateMoveDuration() {
    const float distance = VM::Magnitude(_endPoint - _startPoint);
    // A leg of zero length takes no time (0 / speed would be 0 / 0 for a resting walker).
    _moveToPointDuration = distance > 0.0f ? distance / _speed : 0.0f;
}

void MoverByPath::OnUpdate() {
    if (!CanMove) return;
    const float delta = Platform::Time::deltaTime();
    Platform::Transform& t = transform();
    const Platform::Vector3 look = _endPoint - t.localPosition();
    // Nowhere to look (on the point already): keep the rotation instead of snapping it upright.
    if (!VM::ApproxEqual(look, VM::zero))
        t.setLocalRotation(QM::Slerp(t.localRotation(), QM::LookRotation(look), delta * 13.0f));
    // A leg without duration is over at once; 0 / 0 would make the walker's position NaN for good.
    const float along = _moveToPointDuration > 0.0f ? Platform::Mathf::Clamp01(_moveTimer / _moveToPointDuration) : 1.0f;
    t.setLocalPosition(_startPoint + (_endPoint - _startPoint) * along);
    _moveTimer += delta;
    if (_moveToPointDuration > _moveTimer) return;
    ++_pointsIndex;
    Platform::Vector3 next;
    if (!PointPosition(_pointsIndex, next)) {
        CanMove = false;
        return;
    }
    _moveTimer = 0.0f;
    _endPoint = next;
    _startPoint = t.localPosition();
    UpdateMoveDuration();
}

} // namespace Zumbrat
