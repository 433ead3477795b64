#pragma once
// Player: the creature's reference hub. Gameplay code reaches the creature's parts through it
// (via the level provider), so every reference here is set on the creature template.
#include "Scripts/Components/Feedback/InstantSound.h"
#include "Scripts/Components/PickItems/PickItemCollector.h"
#include "Scripts/Components/Player/FootsController.h"
#include "Scripts/Components/Player/ModelScaler.h"
#include "Scripts/Components/Player/ScaleAroundPointJobSystem.h"
#include "Scripts/Components/Player/ScaleComponent.h"
#include "Scripts/Components/Player/ShootComponent.h"
#include "Scripts/Configs/PlayerUpgradeConfig.h"

#include "Platform/Core/Ref.h"
#include "Platform/Physics/CharacterController.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Serialization/Field.h"

#include <tuple>

namespace Zumbrat {

class Player : public Platform::Behaviour {
public:
    // Kept for the data files; the upgrades read the one the game holds.
    Platform::Ref<FenwoldGames::PlayerUpgradeConfig> PlayerUpgradeConfig;
    // The creature's own transform, set when it is created; moved by the time-up jump.
    Platform::Ref<Platform::Transform> Transform;
    Platform::Ref<Platform::Transform> ModelHolder;
    Platform::Ref<Zumbrat::PickItemCollector> PickItemCollector;
    // Followed by the gameplay camera.
    Platform::Ref<Platform::Transform> CameraPoint;
    Platform::Ref<Zumbrat::FootsController> FootsController;
    Platform::Ref<Platform::CharacterController> CharacterController;
    // The rescale used by the size upgrade.
    Platform::Ref<Zumbrat::ScaleAroundPointJobSystem> Scaler;
    Platform::Ref<Zumbrat::ShootComponent> ShootComponent;
    Platform::Ref<Zumbrat::ScaleComponent> ScaleComponent;
    Platform::Ref<Zumbrat::ModelScaler> ModelScaler;
    // Experience multiplier, set by the experience upgrade, applied per swallowed prop.
    float ExpMultipli = 1.0f;
    // The creature's sounds: general (boss fire 2, win 5), eating (0) and growth (0).
    Platform::Ref<Zumbrat::InstantSound> InstantSound_;
    Platform::Ref<Zumbrat::InstantSound> InstantSoundEat;
    Platform::Ref<Zumbrat::InstantSound> InstantSoundUpgrade;
    // The boss's escape jump (0) and its landing a moment later (1).
    Platform::Ref<Zumbrat::InstantSound> InstantSoundBoss;
    Platform::Ref<Zumbrat::InstantSound> InstantSoundBoss2;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"PlayerUpgradeConfig", &Player::PlayerUpgradeConfig},
        Platform::Field{"ModelHolder", &Player::ModelHolder},
        Platform::Field{"PickItemCollector", &Player::PickItemCollector},
        Platform::Field{"CameraPoint", &Player::CameraPoint},
        Platform::Field{"FootsController", &Player::FootsController},
        Platform::Field{"CharacterController", &Player::CharacterController},
        Platform::Field{"Scaler", &Player::Scaler},
        Platform::Field{"ShootComponent", &Player::ShootComponent},
        Platform::Field{"ScaleComponent", &Player::ScaleComponent},
        Platform::Field{"ModelScaler", &Player::ModelScaler},
        Platform::Field{"ExpMultipli", &Player::ExpMultipli},
        Platform::Field{"InstantSound", &Player::InstantSound_},
        Platform::Field{"InstantSoundEat", &Player::InstantSoundEat},
        Platform::Field{"InstantSoundUpgrade", &Player::InstantSoundUpgrade},
        Platform::Field{"InstantSoundBoss", &Player::InstantSoundBoss},
        Platform::Field{"InstantSoundBoss2", &Player::InstantSoundBoss2},
    };

    void Awake() override;
};

} // namespace Zumbrat
