#pragma once
// BossBattleSystem: the boss fight. It waits for the shoot button (or starts by itself 5 s after
// the boss has appeared, with automatic fire), sends the boss on its run towards local z 15,
// fires the swallowed props at it in volleys of up to 8 along arcs with trails, growing the
// arena with every shot, counts the hits and ends the fight: FinishState when the boss dies,
// FailedState after its escape jump.
//
// A fight ends once. The escape jump waits until nothing is in flight (a prop still in the air
// could yet kill the boss), and once the jump has begun or the boss has died no later hit, jump
// or end counts. Every level load (Reset) forgets the fight: the props in flight, the run, jump
// and auto-start handles and the pending sound are dropped, so nothing of one level acts on the
// next. The arena's growth per shot is guarded: with no items it is 0, and a prop swallowed after
// the battle began cannot push the total past ScaleEnvMax.
#include "Scripts/Components/PickItems/Pickable.h"

#include "Libraries/Hivekit/Core/DelayedCall.h"
#include "Libraries/Hivekit/Core/Interfaces/IExecuteSystem.h"
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"
#include "Libraries/Hivekit/Inject/InjectAttribute.h"
#include "Platform/Core/Ref.h"
#include "Platform/Events/Delegate.h"
#include "Platform/Tween/Tween.h"

#include <memory>
#include <tuple>
#include <vector>

namespace Zumbrat {

class Boss;
class BossAnimator;
class GamePlayViewController;
class LevelManager;
class LevelProvider;
class SaveLoadService;
class StateManager;

class BossBattleSystem final : public Hivekit::Core::ISystem, public Hivekit::Core::IExecuteSystem {
public:
    // Seconds between volleys while the button is held.
    static constexpr float FireRate = 0.1f;
    // Seconds of a flight's full way; also the longest flight.
    static constexpr float FlyDuration = 1.0f;
    // Total growth of the arena's scale over all shots, per axis.
    static constexpr float ScaleEnvMax = 2.0f;
    static constexpr int VolleySize = 8;
    static constexpr float AutoStartDelay = 5.0f;
    static constexpr float RunZ = 15.0f;
    static constexpr float RunDuration = 5.0f;
    static constexpr float JumpZ = 3.5f;

    BossBattleSystem() = default;
    ~BossBattleSystem() override;
    BossBattleSystem(const BossBattleSystem&) = delete;
    BossBattleSystem& operator=(const BossBattleSystem&) = delete;

    // Injects itself, finds the HUD and the level provider, subscribes ResetShootTimer to the
    // HUD's shoot press and Reset to the level manager's "level is ready".
    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;

    // A press fires at the next step.
    void ResetShootTimer() { _shootTimer = FireRate; }
    // Forgets the fight (see above).
    void Reset();

    void ActivateBoss();
    void PreparePickableToShoot();
    void MovePickableToTarget(Pickable& aProp);
    void HitBoss();
    // The boss's run has ended: jump when every item is fired and has landed, else fire the
    // rest automatically (the jump then follows the last landing).
    void ChangeState();
    void StartBossJump();
    void JumpBossProcess(const Platform::Ref<Boss>& aBoss);
    // Not used in play.
    void ShootMany(int aCount);
    void CalculateScalePart();

    bool BattleStarted() const { return _battleStarted; }
    bool AutoShoot() const { return _autoShoot; }
    float ShootTimer() const { return _shootTimer; }
    float ScalePart() const { return _scalePart; }
    const std::vector<Platform::Ref<Pickable>>& PickablesToFly() const { return _pickablesToFly; }
    bool AutoStartPending() const;
    // The fight's end has been decided (the boss died, or its jump began).
    bool FightDecided() const { return _fightDecided; }
    const Platform::Tween& BossMoveTween() const { return _bossMoveTween; }
    const Platform::Tween& JumpBossTween() const { return _jumpBossTween; }

    const Platform::Ref<Zumbrat::StateManager>& StateManager() const { return _stateManager; }
    void SetStateManager(Platform::Ref<Zumbrat::StateManager> aStateManager) { _stateManager = std::move(aStateManager); }
    const Platform::Ref<Zumbrat::LevelManager>& LevelManager() const { return _levelManager; }
    void SetLevelManager(Platform::Ref<Zumbrat::LevelManager> aLevelManager) { _levelManager = std::move(aLevelManager); }
    static constexpr auto kInject = std::tuple{Hivekit::Inject::InjectProperty(&BossBattleSystem::SetStateManager),
                                               Hivekit::Inject::InjectProperty(&BossBattleSystem::SetLevelManager)};

private:
    // The growth of one shot: _scalePart, held so the whole fight never passes ScaleEnvMax.
    float NextScaleStep();
    void KillAutoStart();
    void KillPendingCalls();
    void Unsubscribe();
    void UnsubscribeJump();
    bool TutorLevel() const;

    bool _battleStarted = false;
    float _shootTimer = 0.0f;
    float _scalePart = 1.0f;
    float _scaleGrown = 0.0f;
    bool _autoShoot = false;
    bool _jumpStarted = false;
    bool _fightDecided = false;
    std::vector<Platform::Ref<Pickable>> _pickablesToFly;
    Platform::Tween _bossMoveTween;
    Platform::Tween _jumpBossTween;
    Hivekit::Core::DelayedCallPtr _autoStartTween;
    Hivekit::Core::DelayedCallPtr _jumpSoundCall;
    bool _jumpProcessed = false;
    int _tapCounter = 0;
    // Callbacks of tweens and delayed calls hold this weakly, so none reaches a gone system.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);

    Platform::Ref<Zumbrat::StateManager> _stateManager;
    Platform::Ref<Zumbrat::LevelManager> _levelManager;
    Platform::Ref<Zumbrat::LevelManager> _subscribedTo;
    std::shared_ptr<GamePlayViewController> _gamePlayViewController;
    std::shared_ptr<LevelProvider> _levelProvider;
    std::shared_ptr<SaveLoadService> _saveLoadService;
    // The boss animator whose jump event leads here, and the handler added to it.
    Platform::Ref<BossAnimator> _jumpAnimator;
    Platform::Delegate<> _jumpHandler;
};

} // namespace Zumbrat
