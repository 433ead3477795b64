#pragma once
// ScaleAroundPointJobSystem: the creature's growth rescales a target (the world) about a pivot
// (the creature), so the pivot keeps its place and every point of the target moves along the
// ray from it in proportion to the scale. A smooth rescale is a run: its first step happens at
// the call, then one step per frame for `duration` seconds, interpolating scale and position
// linearly; two overlapping runs both step, the later one writing last. The transform "job" of
// the original is a plain call here: it completes at once.
#include "Platform/Core/Ref.h"
#include "Platform/Math/Vector.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Scene/Run.h"
#include "Platform/Serialization/Field.h"

#include <tuple>

namespace Zumbrat {

class ScaleAroundPointJobSystem : public Platform::Behaviour {
public:
    // The transform that is rescaled.
    Platform::Ref<Platform::Transform> target;
    // The pivot that stays where it is.
    Platform::Ref<Platform::Transform> point;
    // The scale asked for by the last growth.
    Platform::Vector3 NewScale{0.0f};
    // Seconds of a smooth rescale.
    float duration = 0.35f;
    // The target's scale when the scene starts: the base of the growth formula.
    Platform::Vector3 InitialScale{0.0f};

    static constexpr auto kFields = std::tuple{
        Platform::Field{"target", &ScaleAroundPointJobSystem::target},
        Platform::Field{"point", &ScaleAroundPointJobSystem::point},
        Platform::Field{"duration", &ScaleAroundPointJobSystem::duration},
    };

    // InitialScale = the target's local scale now.
    void InitScale();
    // Starts a smooth rescale to NewScale, about the pivot's position now.
    void ScaleSmoothly();
    // Rescales to NewScale at once.
    void ScaleFast();

    void Start() override;

private:
    Platform::Run ScaleRun(Platform::Vector3 aPivot);
};

} // namespace Zumbrat
