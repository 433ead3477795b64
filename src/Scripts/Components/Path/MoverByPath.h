#pragma once
// MoverByPath: a path walker. It stands still until Panick (the creature grew to size 13), then,
// after a random delay, runs leg by leg along its MovingPath's points and stops at the last one.
// MoveByPathSystem steps it each frame while CanMove is set.
//
// Each leg goes from where the walker stood when the leg began to the next point, in a time of
// distance / _speed; the position is set from the leg's timer before the timer advances, so a
// leg ends one frame's step short of its point and the next one starts from there. A leg of
// zero length ends at once, and the walker keeps its rotation while it has nowhere to look.
//
// A walker that is also a prop stops when a tentacle grabs it (IActivatable): its run and a
// pending start end, so the run never fights the pull.
#include "Scripts/Components/Path/MovingPath.h"
#include "Scripts/Components/PickItems/IActivatable.h"

#include "Libraries/Hivekit/Core/DelayedCall.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Core/Ref.h"
#include "Platform/Math/Vector.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"

#include <tuple>

namespace Zumbrat {

class MoverByPath : public Platform::Behaviour, public IActivatable {
public:
    Platform::Ref<Zumbrat::MovingPath> MovingPath;
    bool CanMove = false;
    // Upper bound of the random start delay, seconds.
    float MaxDelayForRun = 1.0f;
    // Running speed, units per second.
    float _speed = 20.0f;
    // Seconds of the current leg.
    float _moveToPointDuration = 10.0f;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"MovingPath", &MoverByPath::MovingPath},
        Platform::Field{"CanMove", &MoverByPath::CanMove},
        Platform::Field{"MaxDelayForRun", &MoverByPath::MaxDelayForRun},
        Platform::Field{"_speed", &MoverByPath::_speed},
        Platform::Field{"_moveToPointDuration", &MoverByPath::_moveToPointDuration},
    };

    // Takes the object's animator, when it has one; it is told "Run" when the run starts.
    void Awake() override;
    void OnDestroy() override;

    // Starts the run after a random delay in [0, MaxDelayForRun]; ignored without points. A
    // second call restarts the run from the first point.
    void Panick();
    // Stops the run where the walker stands.
    void KillPanic() { CanMove = false; }

    // Running or not; switching it off stops the run and a pending start, switching it on
    // starts nothing (only Panick does).
    bool IsActive() const override { return CanMove; }
    void SetIsActive(bool aActive) override;
    // One frame of the run (MoveByPathSystem calls it while CanMove).
    void OnUpdate();
    // The current leg's duration from its two ends and the speed.
    void UpdateMoveDuration();

    int PointsIndex() const { return _pointsIndex; }

private:
    void BeginRun();
    // The local position of point aIndex; false when the point is missing or destroyed.
    bool PointPosition(int aIndex, Platform::Vector3& aOut) const;

    Platform::Ref<Platform::Animator> _animator;
    Hivekit::Core::DelayedCallPtr _panicCall;
    int _pointsIndex = 0;
    float _moveTimer = 0.0f;
    Platform::Vector3 _startPoint{0.0f};
    Platform::Vector3 _endPoint{0.0f};
};

} // namespace Zumbrat
