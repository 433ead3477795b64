#include "Scripts/Components/Player/FootsController.h"

#include "Platform/Physics/Physics.h"

#include "Platform/Core/Time.h"
#include "Platform/Log/Debug.h"
#include "Platform/Math/VectorMath.h"
#include "Platform/Random/Random.h"
#include "Platform/Scene/GameObject.h"
#include "Scripts/Helpers/Extensions.h"

#include <algorithm>
#include <utility>

namespace Zumbrat {

namespace VM = Platform::VectorMath;

namespace {

// A leg the controller can work with: the foot component and its curve with a foot to move.
bool Usable(const Platform::Ref<Foot>& aFoot) { return aFoot && aFoot->Curve; }

} // namespace

void FootsController::Start() {
    UpdateParent();
    UpdateAmplitude(Amplitude);
    _timer = DelayToMoveFoots;
    NavigationPoints.clear();
    // Active transforms only, the parent itself first; an inactive parent gives none.
    if (NavigationPointParent) NavigationPoints = NavigationPointParent->GetComponentsInChildren<Platform::Transform>();
    MoveEndPoints(Foots, TargetPoints);
}

void FootsController::UpdateParent() {
    // The feet stay where they are on the ground instead of moving with this object.
    Platform::Transform* parent = transform().parent();
    for (const auto& foot : Foots) {
        if (!Usable(foot)) continue;
        if (const auto& end = foot->Curve->EndPoint) end->SetParent(parent, true);
    }
}

void FootsController::UpdateAmplitude(float aAmplitude) {
    for (const auto& foot : Foots) {
        if (foot && foot->WaveAnimation) foot->WaveAnimation->amplitudeY = aAmplitude;
    }
}

void FootsController::OnUpdate(float aMagnitude, float aThreshold) {
    const bool eager = aMagnitude > MovingMagnitude || aThreshold > kHoldToStep;

    bool mayStep = false;
    if (Idle) {
        if (!_idleState) {
            IdleProcess(true);
            _idleState = true;
        }
    } else {
        if (_idleState) {
            _idleState = false;
            IdleProcess(false);
        }
        mayStep = _timer >= DelayToMoveFoots;
    }

    if (mayStep && eager) {
        FindEndPoints();
        MoveEndPoints(GetFarthestFoots(), NavigationPoints);
        _timer = 0.0f;
    }

    for (const auto& foot : Foots) {
        if (!foot) continue;
        if (foot->Curve && foot->Curve->CanUpdate) foot->Curve->DrawByTrajectoryHelper();
        if (foot->WaveAnimation) foot->WaveAnimation->OnUpdate();
    }

    _timer += Platform::Time::deltaTime();
}

void FootsController::FindEndPoints() {
    _footToMove.clear();
    for (const auto& foot : Foots) {
        if (!Usable(foot) || foot->Busy) continue;
        const auto& end = foot->Curve->EndPoint;
        if (end && IsBehind(*end)) _footToMove.push_back(foot);
    }
}

bool FootsController::IsBehind(const Platform::Transform& aFoot) {
    if (!ForwardTransforn) {
        if (!_warnedNoForward) {
            _warnedNoForward = true;
            Platform::Debug::LogWarning("FootsController has no ForwardTransforn; no foot counts as behind", this);
        }
        return false;
    }
    const Platform::Vector3 toFoot = VM::Normalized(aFoot.position() - ForwardTransforn->position());
    return glm::dot(toFoot, ForwardTransforn->forward()) < 0.0f;
}

std::span<const Platform::Ref<Foot>> FootsController::GetFarthestFoots() {
    // Farthest first; an insertion sort is stable and needs no buffer for these few legs.
    const Platform::Vector3 body = transform().position();
    const auto distance = [&body](const Platform::Ref<Foot>& aFoot) {
        return glm::distance(aFoot->Curve->EndPoint->position(), body);
    };
    for (std::size_t i = 1; i < _footToMove.size(); ++i) {
        Platform::Ref<Foot> moving = std::move(_footToMove[i]);
        const float d = distance(moving);
        std::size_t j = i;
        for (; j > 0 && distance(_footToMove[j - 1]) < d; --j) _footToMove[j] = std::move(_footToMove[j - 1]);
        _footToMove[j] = std::move(moving);
    }
    // The engine's integer random over [1, min(count, 3)); 1 when that range is empty.
    const int wanted = Platform::Random::Range(1, std::min(static_cast<int>(_footToMove.size()), 3));
    const std::size_t taken = std::min(static_cast<std::size_t>(wanted), _footToMove.size());
    return std::span<const Platform::Ref<Foot>>(_footToMove.data(), taken);
}

void FootsController::MoveEndPoints(std::span<const Platform::Ref<Foot>> aFeet, const PointList& aPoints) {
    if (aFeet.empty()) return;
    // A run cannot start on an inactive object; a leg marked busy then would never be freed.
    if (!gameObject().activeInHierarchy()) return;
    // The controller's own lists are not copied into each run, so a re-plant allocates nothing.
    const bool own = &aPoints == &TargetPoints || &aPoints == &NavigationPoints;
    for (const auto& foot : aFeet) {
        if (!Usable(foot)) continue;
        foot->Busy = true;
        foot->Curve->UpdateCurve();
        StartRun(Replant(foot, foot->Curve, own ? &aPoints : nullptr, own ? PointList{} : aPoints));
    }
}

Platform::Run FootsController::Replant(Platform::Ref<Foot> aFoot, Platform::Ref<CubicBezierCurve> aCurve,
                                      const PointList* aOwn, PointList aCopy) {
    co_await aCurve->EraseLine(DelayToHideLine, {});
    if (aCurve) {
        PlaceFoot(*aCurve, aOwn ? *aOwn : aCopy);
        co_await aCurve->BuildLine(aCurve->numberOfPoints, DelayToHideLine, {});
    }
    if (!aFoot) co_return;
    aFoot->Busy = false;
    if (Idle && aCurve) {
        aCurve->CanUpdate = false;
        if (aFoot->WaveAnimation) aFoot->WaveAnimation->CanAnimate = true;
    }
}

void FootsController::PlaceFoot(CubicBezierCurve& aCurve, const PointList& aPoints) {
    const auto& end = aCurve.EndPoint;
    Platform::Ref<Platform::Transform> target;
    if (!aPoints.empty()) target = Extensions::GetRandom(aPoints);
    if (!target) {
        // Nowhere to go: the foot stays and the leg is still built back, so it does not vanish.
        if (!_warnedNoPoints) {
            _warnedNoPoints = true;
            Platform::Debug::LogWarning("FootsController has no point to put a foot on; the foot stays where it is", this);
        }
    } else if (end) {
        // The points turn and tilt with the body, so on a slope the uphill ones sink below the
        // ground: a foot lands on the ground there instead of in it.
        Platform::Vector3 place = target->position();
        const int ground = Platform::Physics::NameToLayer("Ground");
        Platform::RaycastHit hit;
        if (ground >= 0 && Platform::Physics::Raycast(place + Platform::Vector3(0.0f, 1.0f, 0.0f), Platform::Vector3(0.0f, -1.0f, 0.0f),
                                                      hit, 1.0f, Platform::Physics::LayerBit(ground)) &&
            hit.point.y > place.y)
            place.y = hit.point.y;
        end->setPosition(place);
    }
    // Draw the arc to the new place now, so the build never shows a stale line (at level start
    // nothing redraws the legs until the movement system's first frame).
    if (aCurve.CanUpdate) aCurve.DrawByTrajectoryHelper();
}

void FootsController::IdleProcess(bool aValue) {
    for (const auto& foot : Foots) {
        if (!foot) continue;
        const auto& curve = foot->Curve;
        const auto& wave = foot->WaveAnimation;
        if (!aValue) {
            if (wave) wave->CanAnimate = false;
            if (curve) {
                curve->UpdatePositionsCount();
                curve->CanUpdate = true;
            }
        } else if (!foot->Busy && !_idleState) {
            // Busy legs switch when their re-plant ends.
            if (curve) curve->CanUpdate = false;
            if (wave) wave->CanAnimate = true;
        }
    }
}

void FootsController::SetUpdateFoots(bool aOneTime) {
    for (const auto& foot : Foots) {
        if (!foot || !foot->Curve) continue;
        foot->Curve->CanUpdate = true;
        if (aOneTime) {
            foot->Curve->DrawByTrajectoryHelper();
            foot->Curve->CanUpdate = false;
        }
    }
}

} // namespace Zumbrat
