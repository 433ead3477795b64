#pragma once
// FootsController: the creature's legs. Each leg (a Foot) is a line from a point on the body to
// a foot on the ground.
//
// When the scene starts the feet are detached from the creature's own object (re-parented under
// its parent, world position kept) and planted on random TargetPoints. While the stick is pushed
// far enough (or held for more than 2 s), at most once per DelayToMoveFoots one or two of the
// rear feet that are farthest from the body are re-planted: the leg's line is erased from its
// end, the foot jumps to a random navigation point (the points move with the creature), and the
// line grows back from the body; each half takes DelayToHideLine. While the stick is released
// the lines are no longer redrawn and sway instead; a leg caught in a re-plant finishes it first.
//
// The movement system sets Idle and calls OnUpdate once per frame. The time-up jump switches
// the lines between following the body and staying frozen (SetUpdateFoots).
//
// Content that is missing is tolerated: legs without pieces are skipped, a re-plant with no
// point to go to keeps the foot where it is (and says so once), and without ForwardTransforn no
// foot counts as behind.
#include "Platform/Core/Ref.h"
#include "Platform/Math/Vector.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/Run.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Serialization/Field.h"
#include "Platform/Tween/Tween.h"
#include "Scripts/Components/Player/Foot.h"

#include <span>
#include <tuple>
#include <vector>

namespace Zumbrat {

class FootsController : public Platform::Behaviour {
public:
    using FootList = std::vector<Platform::Ref<Foot>>;
    using PointList = std::vector<Platform::Ref<Platform::Transform>>;

    // Where the feet are planted when the scene starts (and after the arena landing).
    PointList TargetPoints;
    Platform::Ref<Platform::Transform> NavigationPointParent;
    // Filled when the scene starts: the points a moving foot can jump to.
    PointList NavigationPoints;
    // The body's reference for the "foot fell behind" test.
    Platform::Ref<Platform::Transform> ForwardTransforn;
    FootList Foots;
    float DelayToMoveFoots = 0.085f;
    float DelayToHideLine = 0.075f;
    float Amplitude = 0.04f;
    float MovingMagnitude = 0.35f;
    // The stick is released (set by the movement system every frame).
    bool Idle = false;

    // Kept from the creature templates; nothing reads them.
    float ControlPoint1Correction = 0.0f;
    float ControlPoint2Correction = 1.0f;
    float Ratio = 0.5f;
    float AnimationDuration = 0.75f;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"TargetPoints", &FootsController::TargetPoints},
        Platform::Field{"NavigationPointParent", &FootsController::NavigationPointParent},
        Platform::Field{"ForwardTransforn", &FootsController::ForwardTransforn},
        Platform::Field{"Foots", &FootsController::Foots},
        Platform::Field{"DelayToMoveFoots", &FootsController::DelayToMoveFoots},
        Platform::Field{"DelayToHideLine", &FootsController::DelayToHideLine},
        Platform::Field{"Amplitude", &FootsController::Amplitude},
        Platform::Field{"MovingMagnitude", &FootsController::MovingMagnitude},
        Platform::Field{"ControlPoint1Correction", &FootsController::ControlPoint1Correction},
        Platform::Field{"ControlPoint2Correction", &FootsController::ControlPoint2Correction},
        Platform::Field{"Ratio", &FootsController::Ratio},
        Platform::Field{"AnimationDuration", &FootsController::AnimationDuration},
    };

    // The stick's length is above this, or it has been held longer than this: step at once.
    static constexpr float kHoldToStep = 2.0f;

    void Start() override;

    // Once per frame from the movement system: the stick's length and the seconds of continuous
    // stick input.
    virtual void OnUpdate(float aMagnitude, float aThreshold);

    // Re-plants the given legs, in order, onto random entries of aPoints. TargetPoints and
    // NavigationPoints are read where each foot is put down; any other list is copied now.
    void MoveEndPoints(std::span<const Platform::Ref<Foot>> aFeet, const PointList& aPoints);
    // Every line follows the body again; with aOneTime it is drawn once and then frozen.
    void SetUpdateFoots(bool aOneTime);
    void SetIdle(bool aValue) { IdleProcess(aValue); }
    void UpdateAmplitude(float aAmplitude);

    // --- State, for the movement system's tests and ours. ---
    float timer() const { return _timer; }
    bool idleState() const { return _idleState; }
    const FootList& footToMove() const { return _footToMove; }

private:
    void UpdateParent();
    void IdleProcess(bool aValue);
    // The legs that are free and behind the body, in Foots order, into _footToMove.
    void FindEndPoints();
    // Sorts _footToMove farthest first (stable) and returns the first one or two.
    std::span<const Platform::Ref<Foot>> GetFarthestFoots();
    bool IsBehind(const Platform::Transform& aFoot);
    // One re-plant: erase, move the foot, build, then free the leg. The foot goes onto aOwn, one
    // of this controller's lists (it outlives the run: runs end with their behaviour), or onto
    // aCopy when aOwn is null.
    Platform::Run Replant(Platform::Ref<Foot> aFoot, Platform::Ref<CubicBezierCurve> aCurve, const PointList* aOwn,
                          PointList aCopy);
    void PlaceFoot(CubicBezierCurve& aCurve, const PointList& aPoints);

    FootList _footToMove;
    float _timer = 0.0f;
    bool _idleState = false;
    std::vector<Platform::Vector3> _points; // read by nothing
    Platform::Tween _idleTween;              // never set
    bool _warnedNoPoints = false;
    bool _warnedNoForward = false;
};

} // namespace Zumbrat
