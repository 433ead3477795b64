#pragma once
// Boss: the level's boss. It carries the fight's data (its health, where the fired props fly to)
// and its own panic run: when the creature reaches size 10 the boss runs along its way points
// (local positions), turning towards each, at Speed units per second.
#include "Scripts/Components/Boss/BossAnimator.h"

#include "Platform/Core/Ref.h"
#include "Platform/Math/Vector.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Serialization/Field.h"

#include <tuple>
#include <vector>

namespace Zumbrat {

class Boss : public Platform::Behaviour {
public:
    // The boss's own transform, set when it is created.
    Platform::Ref<Platform::Transform> Transform;
    Platform::Ref<Zumbrat::BossAnimator> BossAnimator;
    // Where the fired props fly to.
    Platform::Ref<Platform::Transform> TargetPoint;
    // Way points of the panic run; their local positions are the targets.
    std::vector<Platform::Ref<Platform::Transform>> Points;
    float Speed = 20.0f;
    int Health = 1500;
    bool Alive = true;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"BossAnimator", &Boss::BossAnimator}, Platform::Field{"TargetPoint", &Boss::TargetPoint},
        Platform::Field{"Points", &Boss::Points},             Platform::Field{"Speed", &Boss::Speed},
        Platform::Field{"Health", &Boss::Health},
    };

    // Starts the panic run from the boss's local position towards the first way point.
    void BossPanick();
    void KillPanic() { _canMove = false; }
    // Seconds for the current leg: its length over Speed.
    void UpdateMoveDuration();

    bool CanMove() const { return _canMove; }
    int PointsIndex() const { return _pointsIndex; }
    float MoveToPointDuration() const { return _moveToPointDuration; }
    // Panic runs started so far.
    int PanicRuns() const { return _panicRuns; }

    void Awake() override;
    void Update() override;
    // One step of the panic run by aDeltaTime seconds (the Update uses the frame's time).
    void MoveStep(float aDeltaTime);

private:
    int _pointsIndex = 0;
    bool _canMove = false;
    float _moveToPointDuration = 10.0f;
    float _moveTimer = 0.0f;
    Platform::Vector3 _startPoint{0.0f};
    Platform::Vector3 _endPoint{0.0f};
    int _panicRuns = 0;
};

} // namespace Zumbrat
