#pragma once
// Blobrin: the creature's older leg controller, kept beside the legs the game uses
// (FootsController). Each leg is a quadratic curve from the body over a middle point to a
// foot; feet jump round-robin to random navigation points, one every DelayToMoveFoots, and an
// idle request sways every middle point toward its foot and back. Only the start step runs by
// itself (it re-parents the legs beside the body, keeping their world pose); OnUpdate and the
// other operations are called by whoever drives the controller (nothing in the game does).
//
// Parent is the body: the back legs, the farthest legs and the point in radius are measured from
// it and along its forward axis (this object stands in without one). A foot move lifts the middle
// point from this object's own position, as the controller always did.
//
// Legs are built from the Foots children by Collect (child 0 the middle point, child 1 the foot),
// which the start step runs when no leg was given. Missing content is logged once per kind and
// skipped: no body (the legs stay where they are), no legs to move, no navigation points. A sway
// started again replaces the running one, and the sways end with the controller.
#include "Platform/Core/Ref.h"
#include "Platform/Math/Vector.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Serialization/Field.h"
#include "Scripts/Components/Legacy/FootData.h"

#include <functional>
#include <memory>
#include <tuple>
#include <vector>

namespace Zumbrat {

class Blobrin : public Platform::Behaviour {
public:
    using Leg = std::shared_ptr<FootData>;

    std::vector<Platform::Ref<Platform::Transform>> Foots;
    std::vector<Leg> FootDatas;
    std::vector<Platform::Ref<Platform::Transform>> NavigationPoints;
    Platform::Ref<Platform::Transform> Parent;
    Platform::Ref<Platform::Transform> testPoint;
    float DelayToMoveFoots = 0.25f;
    float DurationMoveEndPoints = 0.1f;
    float Radius = 5.0f;
    float RadiusMultiplierMin = 0.5f;
    float RadiusMultiplierMax = 1.5f;
    float IdleDuration = 0.75f;
    float MiddlePointHeight = 0.5f;
    bool Idle = false;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"Foots", &Blobrin::Foots},
        Platform::Field{"NavigationPoints", &Blobrin::NavigationPoints},
        Platform::Field{"Parent", &Blobrin::Parent},
        Platform::Field{"testPoint", &Blobrin::testPoint},
        Platform::Field{"DelayToMoveFoots", &Blobrin::DelayToMoveFoots},
        Platform::Field{"DurationMoveEndPoints", &Blobrin::DurationMoveEndPoints},
        Platform::Field{"Radius", &Blobrin::Radius},
        Platform::Field{"RadiusMultiplierMin", &Blobrin::RadiusMultiplierMin},
        Platform::Field{"RadiusMultiplierMax", &Blobrin::RadiusMultiplierMax},
        Platform::Field{"IdleDuration", &Blobrin::IdleDuration},
        Platform::Field{"MiddlePointHeight", &Blobrin::MiddlePointHeight},
        Platform::Field{"Idle", &Blobrin::Idle},
    };

    void OnUpdate();
    void SetIdle(bool aIdle);
    void MoveEndPoint();
    void FindBackPoints();
    void Collect();
    std::vector<Leg> GetFootsFromQueue() const;
    std::vector<Leg> GetFoots(std::vector<Leg> aLegs) const;
    Platform::Vector3 GetMiddlePosition(const Platform::Vector3& aStart, const Platform::Vector3& aTarget,
                                        float aRatio) const;
    Platform::Vector3 RandomPointInRadius() const;
    void HideLine(const Leg& aLeg, std::function<void()> aOnComplete);
    void ShowLine(const Leg& aLeg);

    const std::vector<Leg>& BackFoots() const { return _backFoots; }
    float Timer() const { return _timer; }
    bool IdleState() const { return _idleState; }

    void Start() override;
    void OnDestroy() override;

private:
    // The body the legs belong to: Parent, or this object without one.
    const Platform::Transform& Body() const;
    void WarnOnce(bool& aWarned, const char* aProblem);

    std::vector<Leg> _backFoots;
    // The round-robin queue, front first. A step moves the front leg to the back in place: a
    // deque would allocate a block now and then as its front and back travel.
    std::vector<Leg> _footsQueue;
    float _timer = 0.0f;
    bool _idleState = false;
    bool _warnedNoBody = false;
    bool _warnedNoLegs = false;
    bool _warnedNoPoints = false;
};

} // namespace Zumbrat
