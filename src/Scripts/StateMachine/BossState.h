#pragma once
// The boss fight begins: the camera's boss framing for the creature's size, the boss's health
// (the swallowed items minus 10 for a creature at the level's winning size, else its own), the
// HUD's boss bar, item count and boss state, and the boss camera on.
#include "Libraries/Hivekit/Inject/InjectAttribute.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/WeakRef.h"
#include "Scripts/StateMachine/IState.h"

#include <memory>
#include <tuple>

namespace Zumbrat {

class Game;
class LevelProvider;
class SimpleCameraController;

class BossState final : public IState {
public:
    // How far below the number of items a winning creature's boss starts.
    static constexpr int kItemsAboveHealth = 10;


    // Injected, and held weakly: the machine and its states belong to the state manager, a
    // scene object, so strong handles to scene objects would close a cycle.
    void SetCameraController(Platform::Ref<SimpleCameraController> aValue) { _cameraController = aValue; }
    void SetGame(Platform::Ref<Zumbrat::Game> aValue) { _game = aValue; }
    static constexpr auto kInject = std::tuple{Hivekit::Inject::InjectProperty(&BossState::SetCameraController),
                                               Hivekit::Inject::InjectProperty(&BossState::SetGame)};

    BossState();
    void Enter() override;

    // The boss's health for a creature of aLastSize: aItemsLeft - 10 at or above aLevelOnWin
    // (zero or less with 10 items or fewer: the boss then dies at the first hit), else aOwnHealth.
    static int BossHealth(int aLastSize, int aLevelOnWin, int aItemsLeft, int aOwnHealth);

private:
    Platform::WeakRef<SimpleCameraController> _cameraController;
    Platform::WeakRef<Zumbrat::Game> _game;
    std::weak_ptr<LevelProvider> _levelProvider;
};

} // namespace Zumbrat
