#pragma once
// BossStage: the level's boss arena: where the eaten props wait, where the boss stands and the
// trail each fired prop gets. The boss itself joins with the boss fight.
#include "Platform/Core/Ref.h"
#include "Platform/Render/TrailRenderer.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Serialization/Field.h"

#include <tuple>

namespace Zumbrat {

class BossStage : public Platform::Behaviour {
public:
    // Parent of the eaten props until they are fired.
    Platform::Ref<Platform::Transform> PickablesParent;
    // The boss's place, rotation and final scale in the arena.
    Platform::Ref<Platform::Transform> BossStartPoint;
    // Template of the trail given to each fired prop.
    Platform::Ref<Platform::TrailRenderer> Trail;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"PickablesParent", &BossStage::PickablesParent},
        Platform::Field{"BossStartPoint", &BossStage::BossStartPoint},
        Platform::Field{"Trail", &BossStage::Trail},
    };
};

} // namespace Zumbrat
