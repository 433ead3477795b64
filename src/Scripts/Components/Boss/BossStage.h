#pragma once
// BossStage: the level's boss arena: where the eaten props wait, where the boss stands, its
// portrait for the HUD and the trail each fired prop gets. The time-up jump sets SpawnBoss when
// the creature has landed; the spawn sets Started, which starts the fight's auto-start timer.
#include "Scripts/Components/Boss/Boss.h"

#include "Platform/Core/Ref.h"
#include "Platform/Render/TrailRenderer.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Serialization/Field.h"

#include <string>
#include <tuple>

namespace Zumbrat {

class BossStage : public Platform::Behaviour {
public:
    // Parent of the eaten props until they are fired.
    Platform::Ref<Platform::Transform> PickablesParent;
    // The boss's place, rotation and final scale in the arena.
    Platform::Ref<Platform::Transform> BossStartPoint;
    Platform::Ref<Zumbrat::Boss> Boss;
    // The boss's portrait for the HUD: the resource path of its sprite asset.
    std::string BossSprite;
    // Template of the trail given to each fired prop.
    Platform::Ref<Platform::TrailRenderer> Trail;

    // Set by the time-up jump once the creature has landed in the arena.
    bool SpawnBoss = false;
    // Set by the spawn; starts the fight's auto-start timer.
    bool Started = false;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"PickablesParent", &BossStage::PickablesParent},
        Platform::Field{"BossStartPoint", &BossStage::BossStartPoint},
        Platform::Field{"Boss", &BossStage::Boss},
        Platform::Field{"BossSprite", &BossStage::BossSprite},
        Platform::Field{"Trail", &BossStage::Trail},
    };
};

} // namespace Zumbrat
