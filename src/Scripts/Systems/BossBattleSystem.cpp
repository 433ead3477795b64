/*
 * Runs the boss fight, fed by the held shoot button and by automatic fire. Execute moves the props
 * in flight, arms the automatic start, fires volleys and checks whether automatic fire has run
 * dry. Two paths end the fight: landings reach HitBoss, which can enter FinishState, while the end
 * of the boss's run goes through ChangeState, StartBossJump and JumpBossProcess to FailedState.
 * Both share _fightDecided, so the first to set it shuts out the other. Reset clears the fight
 * when a level finishes loading.
 */
#include "Scripts/Systems/BossBattleSystem.h"

#include "Scripts/Components/Boss/Boss.h"
#include "Scripts/Components/Boss/BossStage.h"
#include "Scripts/Components/Feedback/HapticModule.h"
#include "Scripts/Components/Feedback/InstantSound.h"
#include "Scripts/Components/Player/Player.h"
#include "Scripts/Components/Player/ShootComponent.h"
#include "Scripts/Core/LevelManager.h"
#include "Scripts/Data/LevelIndex.h"
#include "Scripts/Helpers/TweenExtensions.h"
#include "Scripts/StateMachine/StateEnum.h"
#include "Scripts/StateMachine/StateManager.h"
#include "Scripts/StaticData/HapticKind.h"
#include "Scripts/Systems/LevelProvider.h"
#include "Scripts/Systems/Menu.h"
#include "Scripts/Systems/SaveLoadService.h"
#include "Scripts/Systems/Services.h"
#include "Scripts/UI/Controllers/GamePlayViewController.h"

#include "Libraries/FenwoldGames/Stats/StatsWrapper.h"
#include "Libraries/FenwoldGames/Stats/TrackId.h"
#include "Libraries/Hivekit/Core/KivDelayed.h"
#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Inject/KivInject.h"
#include "Platform/Core/Time.h"
#include "Platform/Core/WeakRef.h"
#include "Platform/Math/Mathf.h"
#include "Platform/Random/Random.h"
#include "Platform/Render/TrailRenderer.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Tween/TransformTweens.h"

#include <algorithm>

namespace Zumbrat {

using Platform::Extensions::KillMe;

namespace {

// Takes the pointer by reference so that the caller's member ends up null; a null one is accepted.
void KillCall(Hivekit::Core::DelayedCallPtr& aCall) {
    if (aCall) {
        // Emptied first: a kill reaches for the delayed-call scenario, which may be gone at the
        // end of the run, and an empty call does nothing when it comes due.
        aCall->SetProcess(nullptr);
        aCall->Kill();
    }
    aCall.reset();
}

} // namespace

// Pending calls are emptied but not killed here, since their scenario may already be gone.
// Callbacks that carry the _alive token see it expire with this object.
BossBattleSystem::~BossBattleSystem() {
    if (_autoStartTween) _autoStartTween->SetProcess(nullptr);
    if (_jumpSoundCall) _jumpSoundCall->SetProcess(nullptr);
}

void BossBattleSystem::AddedToEngine() {
    Hivekit::Inject::KivInject::Inject(this);
    if (const auto menu = Hivekit::Core::KivEngine::Get<Menu>()) _gamePlayViewController = menu->Get<GamePlayViewController>();
    if (const auto services = Hivekit::Core::KivEngine::Get<Services>()) {
        _levelProvider = services->Get<LevelProvider>();
        _saveLoadService = services->Get<SaveLoadService>();
    }
    if (_gamePlayViewController) _gamePlayViewController->OnShootEvent.Add(this, &BossBattleSystem::ResetShootTimer);
    if (_levelManager) {
        _levelManager->EventFinishLoading.Add(this, &BossBattleSystem::Reset);
        // Remembers which manager was subscribed to, so Unsubscribe removes the handler from that
        // same object even if _levelManager has changed since.
        _subscribedTo = _levelManager;
    }
}

void BossBattleSystem::RemovedFromEngine() {
    // Comes before the resets below, because it still needs the view controller to take the shoot
    // handler off.
    Unsubscribe();
    KillPendingCalls();
    UnsubscribeJump();
    _gamePlayViewController.reset();
    _levelProvider.reset();
    _saveLoadService.reset();
}

void BossBattleSystem::Unsubscribe() {
    if (_gamePlayViewController) _gamePlayViewController->OnShootEvent.Remove(this, &BossBattleSystem::ResetShootTimer);
    if (!_subscribedTo.IsEmpty()) _subscribedTo->EventFinishLoading.Remove(this, &BossBattleSystem::Reset);
    _subscribedTo = {};
}

void BossBattleSystem::UnsubscribeJump() {
    // The handler is removed by the handle that Add returned, so animator and handle are kept and
    // cleared as a pair.
    if (!_jumpAnimator.IsEmpty() && _jumpHandler) _jumpAnimator->OnJumpEvent.Remove(_jumpHandler);
    _jumpAnimator = {};
    _jumpHandler = nullptr;
}

void BossBattleSystem::KillAutoStart() { KillCall(_autoStartTween); }

void BossBattleSystem::KillPendingCalls() {
    KillMe(_bossMoveTween);
    KillMe(_jumpBossTween);
    _bossMoveTween = {};
    _jumpBossTween = {};
    KillAutoStart();
    KillCall(_jumpSoundCall);
}

// Runs on each finished load, so it must also cope with a fight cut off halfway: calls, tweens and
// the jump listener may all still be live.
void BossBattleSystem::Reset() {
    _battleStarted = false;
    _autoShoot = false;
    // What the fight of the level left behind must not reach into the next one.
    _jumpStarted = false;
    _jumpProcessed = false;
    _fightDecided = false;
    _scaleGrown = 0.0f;
    _pickablesToFly.clear();
    KillPendingCalls();
    UnsubscribeJump();
}

bool BossBattleSystem::AutoStartPending() const { return _autoStartTween != nullptr; }

bool BossBattleSystem::TutorLevel() const {
    if (!_levelProvider) return false;
    const Platform::Ref<LevelComponent>& level = _levelProvider->LevelComponent();
    return level && level->TutorLevel;
}

// Measured once, when the fight starts, and not again as items are used up: 40 items give 2 / 40 =
// 0.05 of growth per shot.
void BossBattleSystem::CalculateScalePart() {
    const int items = _levelProvider ? _levelProvider->ItemsLeft() : 0;
    // No items: no shot will come, and 2 / 0 would be infinite.
    _scalePart = items > 0 ? ScaleEnvMax / static_cast<float>(items) : 0.0f;
}

float BossBattleSystem::NextScaleStep() {
    // Cuts the last step to what remains: with 1.98 already grown, a step of 0.05 becomes 0.02,
    // and later ones are 0. The inner max keeps the upper bound from falling below the lower one,
    // which std::clamp requires.
    const float step = std::clamp(_scalePart, 0.0f, std::max(0.0f, ScaleEnvMax - _scaleGrown));
    _scaleGrown += step;
    return step;
}

void BossBattleSystem::Execute() {
    if (!_levelProvider) return;
    const Platform::Ref<BossStage> stage = _levelProvider->BossStage();
    if (!stage) return;
    const float deltaTime = Platform::Time::deltaTime();

    // Forward over the live list: a landed prop leaves it at once, and the one that moves into
    // its index waits for the next frame.
    for (std::size_t i = 0; i < _pickablesToFly.size(); ++i) {
        // A copy, because MovePickableToTarget may erase this entry while it is still using the
        // prop.
        const Platform::Ref<Pickable> prop = _pickablesToFly[i];
        if (!prop) {
            // Destroyed with its level (or by anything else): nothing to move.
            _pickablesToFly.erase(_pickablesToFly.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        MovePickableToTarget(*prop);
    }

    const Platform::Ref<Boss> boss = stage->Boss;
    // Checked after the props have moved, so those in the air when the boss dies still finish
    // their flight. A stage without a boss carries on.
    if (boss && !boss->Alive) return;

    if (stage->Started) {
        // The flag is a one-time request: cleared at once, it arms a single automatic start.
        stage->Started = false;
        KillAutoStart();
        const std::weak_ptr<int> alive = _alive;
        // Callbacks hold level objects weakly: a strong hold from a callback stored on the boss
        // would keep the boss alive for ever.
        const Platform::WeakRef<BossStage> weakStage = stage;
        _autoStartTween = Hivekit::Core::KivDelayed::Call(AutoStartDelay, [this, alive, weakStage] {
            // Only for the arena it was made for: another level's load forgets it.
            const Platform::Ref<BossStage> at = weakStage.Lock();
            if (alive.expired() || !at || !_levelProvider || _levelProvider->BossStage() != at) return;
            // Dropped first, so AutoStartPending is already false while the fight is being set up.
            _autoStartTween.reset();
            _battleStarted = true;
            CalculateScalePart();
            ActivateBoss();
            _autoShoot = true;
        });
    }

    const bool held = _gamePlayViewController && _gamePlayViewController->ShootHold();
    const Platform::Ref<Player> player = _levelProvider->Player();
    if (held || _autoShoot) {
        if (TutorLevel() && _tapCounter == 0) {
            // Reset leaves this counter alone, so loading the level again does not by itself send
            // the step a second time.
            _tapCounter = 1;
            StatsWrapper::Track(TrackId::Tutorial, "status", "2_start_boss");
        }
        // The player's shot starts the fight itself; a start still pending would activate the boss
        // a second time.
        KillAutoStart();
        if (!_battleStarted) {
            _battleStarted = true;
            CalculateScalePart();
            ActivateBoss();
        }
        // FireRate limits held fire only. Automatic fire passes regardless of the timer and sends
        // a volley per frame until the items are gone or the fight is decided.
        if (((_battleStarted && _shootTimer >= FireRate) || _autoShoot) && !_fightDecided) {
            if (player && player->InstantSound_) player->InstantSound_->PlayAtWaitCancel(2);
            // The last volley may be smaller: with a VolleySize of 5 and 3 items left, three shots
            // are fired.
            const int count = std::min(_levelProvider->ItemsLeft(), VolleySize);
            for (int i = 0; i < count; ++i) PreparePickableToShoot();
            _shootTimer = 0.0f;
        }
        _shootTimer += deltaTime;
    } else if (player && player->InstantSound_) {
        player->InstantSound_->Stop();
    }

    // Has to follow the volley above. An empty list here means that nothing was in the air and
    // nothing could be fired, whereas a check before the volley would make the boss jump on the
    // first frame of automatic fire.
    if (_pickablesToFly.empty() && _autoShoot) {
        _autoShoot = false;
        StartBossJump();
    }
}

// Starts the boss's run and listens for its take-off. With no boss on the stage it does nothing,
// although the caller has already marked the battle as started.
void BossBattleSystem::ActivateBoss() {
    const Platform::Ref<BossStage> stage = _levelProvider ? _levelProvider->BossStage() : Platform::Ref<BossStage>{};
    const Platform::Ref<Boss> boss = stage ? stage->Boss : Platform::Ref<Boss>{};
    if (!boss) return;
    const std::weak_ptr<int> alive = _alive;
    if (const Platform::Ref<BossAnimator> animator = boss->BossAnimator) {
        // Activating again first removes the old listener, so one jump event leads to one call.
        UnsubscribeJump();
        _jumpAnimator = animator;
        const Platform::WeakRef<Boss> weakBoss = boss;
        // The animator stores this handler and may outlive the system, hence the token check
        // before any member is touched.
        _jumpHandler = animator->OnJumpEvent.Add([this, alive, weakBoss] {
            if (!alive.expired()) JumpBossProcess(weakBoss.Lock());
        });
        animator->SetIkWeight(0);
        animator->SetHitLayerWeight(1);
        animator->SetRunState();
    }
    KillMe(_bossMoveTween);
    Platform::Transform& t = boss->transform();
    const Platform::Vector3 from = t.localPosition();
    // Just z changes; x and y keep the values they have at the start of the run.
    _bossMoveTween = Platform::TweenLocalMove(t, Platform::Vector3(from.x, from.y, RunZ), RunDuration)
                         .SetLink(boss)
                         .OnComplete([this, alive] {
                             if (!alive.expired()) ChangeState();
                         });
}

// Reached when the run ends with the boss still standing. With nothing left to fire or land it
// jumps at once; otherwise automatic fire spends the remaining items first, and Execute starts the
// jump when they have landed.
void BossBattleSystem::ChangeState() {
    if (_fightDecided || !_levelProvider) return;
    // Props still in the air can kill the boss yet: the jump waits for the last landing, which
    // the automatic fire's check sees.
    if (_levelProvider->ItemsLeft() <= 0 && _pickablesToFly.empty()) StartBossJump();
    else _autoShoot = true;
}

void BossBattleSystem::StartBossJump() {
    if (_jumpStarted || _fightDecided) return;
    const Platform::Ref<BossStage> stage = _levelProvider ? _levelProvider->BossStage() : Platform::Ref<BossStage>{};
    const Platform::Ref<Boss> boss = stage ? stage->Boss : Platform::Ref<Boss>{};
    if (!boss) return;
    _jumpStarted = true;
    // From here on the fight is lost: no later hit counts.
    _fightDecided = true;
    const Platform::Ref<BossAnimator> animator = boss->BossAnimator;
    // The take-off is timed by the animation: the jump state is set here, and the movement waits
    // for the animator's event to call JumpBossProcess.
    if (animator && animator->Animator) {
        animator->SetHitLayerWeight(0);
        animator->SetJumpState();
    } else {
        // Without an animator no take-off event will come: jump at once.
        JumpBossProcess(boss);
    }
}

void BossBattleSystem::JumpBossProcess(const Platform::Ref<Boss>& aBoss) {
    // A replayed jump clip calls back again: the boss jumps once.
    if (_jumpProcessed || !aBoss || !_levelProvider) return;
    // An event from the boss of an earlier level is dropped, since it is no longer the current
    // stage's boss.
    if (aBoss != (_levelProvider->BossStage() ? _levelProvider->BossStage()->Boss : Platform::Ref<Boss>{})) return;
    _jumpProcessed = true;
    // Set here as well, because the animator's event can arrive without StartBossJump having run.
    _jumpStarted = true;
    _fightDecided = true;
    const Platform::Ref<Player> player = _levelProvider->Player();
    if (player && player->InstantSoundBoss) player->InstantSoundBoss->PlayAt(0);
    // The run gives way to the jump (both move the boss along z).
    KillMe(_bossMoveTween);
    Platform::Transform& t = aBoss->transform();
    const Platform::Vector3 from = t.localPosition();
    // Without an animator to give the length, the jump takes 0.237 s.
    const float duration = aBoss->BossAnimator ? aBoss->BossAnimator->JumpDuration : 0.237f;
    const std::weak_ptr<int> alive = _alive;
    const Platform::WeakRef<Boss> weakBoss = aBoss;
    const Platform::WeakRef<Player> weakPlayer = player;
    _jumpBossTween = Platform::TweenLocalMove(t, Platform::Vector3(from.x, from.y, JumpZ), duration)
                         .SetEase(Platform::Ease::Linear)
                         .SetLink(aBoss)
                         .OnComplete([this, alive, weakBoss, weakPlayer] {
                             if (alive.expired()) return;
                             KillCall(_jumpSoundCall);
                             // Captures no system pointer, so it needs no token; the weak player
                             // is enough to skip the sound after the level has gone.
                             _jumpSoundCall = Hivekit::Core::KivDelayed::Call(0.5f, [weakPlayer] {
                                 const Platform::Ref<Player> landed = weakPlayer.Lock();
                                 if (landed && landed->InstantSoundBoss2) landed->InstantSoundBoss2->PlayAt(1);
                             });
                             const Platform::Ref<Boss> jumped = weakBoss.Lock();
                             if (jumped && jumped->BossAnimator) jumped->BossAnimator->SetIkWeight(1);
                             if (_stateManager) _stateManager->ChangeState(StateEnum::FailedState);
                         });
}

// Fires one shot: takes an item, fills in its flight data, shows it at the muzzle and hands it to
// the list that Execute moves.
void BossBattleSystem::PreparePickableToShoot() {
    const Platform::Ref<BossStage> stage = _levelProvider ? _levelProvider->BossStage() : Platform::Ref<BossStage>{};
    if (!stage) return;
    if (const Platform::Ref<Pickable> prop = _levelProvider->GetItem()) {
        if (_gamePlayViewController) _gamePlayViewController->SetItemsCount(_levelProvider->ItemsLeft());
        const Platform::Ref<Player> player = _levelProvider->Player();
        const Platform::Ref<ShootComponent> shoot = player ? player->ShootComponent : Platform::Ref<ShootComponent>{};
        FenwoldGames::ShootPointData s;
        if (shoot) s = shoot->GetShootPoint();
        else if (player) s.Position = player->transform().position();
        const Platform::Ref<Boss> boss = stage->Boss;
        Platform::Vector3 end = stage->transform().position();
        // The target is read once, at launch, so a prop flies to where the boss was and does not
        // follow its run.
        if (boss) end = boss->TargetPoint ? boss->TargetPoint->position() : boss->transform().position();

        if (const Platform::Ref<Platform::TrailRenderer> model = stage->Trail) {
            Platform::GameObject& object = prop->gameObject();
            Platform::Ref<Platform::TrailRenderer> trail = object.GetComponent<Platform::TrailRenderer>();
            // Added only when the prop has none, so a prop fired before keeps a single renderer
            // and just gets the stage's settings again.
            if (!trail) trail = object.AddComponent<Platform::TrailRenderer>();
            trail->time = model->time;
            trail->startWidth = model->startWidth;
            trail->endWidth = model->endWidth;
            trail->setSharedMaterial(model->sharedMaterial());
            trail->startColor = model->startColor;
            trail->endColor = model->endColor;
            trail->Clear();
        }

        prop->YOffset = s.YOffset;
        prop->XOffset = s.XOffset;
        prop->AnimationCurve = shoot ? shoot->AnimationCurve : Platform::AnimationCurve{};
        // A random length spreads the landings of a volley, whose props are launched in the same
        // frame.
        prop->Duration = Platform::Random::Range(0.3f, FlyDuration);
        prop->Timer = 0.0f;
        prop->StartPosition = s.Position;
        prop->EndPosition = end;
        prop->gameObject().SetActive(true);
        prop->transform().setLocalScale(Platform::Vector3(prop->ShootScale));
        prop->transform().setPosition(s.Position);
        _pickablesToFly.push_back(prop);
        HapticModule::PlayPreset(HapticPreset::LightImpact);
    }
    // Every shot grows the arena, even one that found no prop.
    const float step = NextScaleStep();
    Platform::Transform& arena = stage->transform();
    // The same step is added to all three axes, so an arena of scale 1 grows evenly towards 3.
    arena.setLocalScale(arena.localScale() + Platform::Vector3(step));
}

// Goes straight to the shot, without the fire timer or the _fightDecided check that Execute
// applies.
void BossBattleSystem::ShootMany(int aCount) {
    for (int i = 0; i < aCount; ++i) PreparePickableToShoot();
}

void BossBattleSystem::MovePickableToTarget(Pickable& aProp) {
    // Progress runs against FlyDuration, the same for all props, while the prop's own Duration
    // decides when it lands. A prop with a shorter Duration therefore hits before p reaches 1.
    const float u = aProp.Timer / FlyDuration;
    const float p = Platform::Mathf::Clamp01(u);
    const float c = aProp.AnimationCurve.Evaluate(u);
    // A straight line plus a sideways and upward offset scaled by the curve: halfway from z = 0 to
    // z = 10, with YOffset 4 and a curve value of 1, the prop is at z = 5 and 4 above the line.
    aProp.transform().setPosition(aProp.StartPosition + p * (aProp.EndPosition - aProp.StartPosition) +
                                  Platform::Vector3(aProp.XOffset * c, aProp.YOffset * c, 0.0f));
    aProp.Timer += Platform::Time::deltaTime();
    if (aProp.Timer > aProp.Duration) {
        HitBoss();
        // Looked up by address after the hit, because HitBoss can switch the game state and the
        // list may have changed meanwhile; a prop no longer found is simply not erased.
        const auto at = std::find_if(_pickablesToFly.begin(), _pickablesToFly.end(),
                                     [&aProp](const Platform::Ref<Pickable>& r) { return r.Get() == &aProp; });
        if (at != _pickablesToFly.end()) _pickablesToFly.erase(at);
        aProp.gameObject().SetActive(false);
    }
}

void BossBattleSystem::HitBoss() {
    const Platform::Ref<BossStage> stage = _levelProvider ? _levelProvider->BossStage() : Platform::Ref<BossStage>{};
    const Platform::Ref<Boss> boss = stage ? stage->Boss : Platform::Ref<Boss>{};
    // After the boss's death or once its escape jump has begun, hits no longer count.
    if (!boss || !boss->Alive || _fightDecided) return;
    const Platform::Ref<BossAnimator> animator = boss->BossAnimator;
    if (animator) animator->PlayHit();
    // One landed prop costs one point, so a boss with 3 health falls on the third counted hit.
    boss->Health -= 1;
    if (_gamePlayViewController) _gamePlayViewController->UpdateBossHealth(boss->Health);
    if (boss->Health > 0) return;

    // Both flags are set before the tweens, analytics and state change below, so a further landing
    // in the same frame counts for nothing.
    boss->Alive = false;
    _fightDecided = true;
    KillMe(_jumpBossTween);
    // The run must not finish now: its completion leads to ChangeState, which belongs to a living
    // boss.
    KillMe(_bossMoveTween);
    _autoShoot = false;
    if (animator) {
        animator->SetRootMotion(true);
        animator->SetIkWeight(0);
        animator->SetHitLayerWeight(0);
        animator->SetDeathState();
    }
    if (TutorLevel()) StatsWrapper::Track(TrackId::Tutorial, "status", "3_win_boss");
    const int index = _saveLoadService ? _saveLoadService->SaveData().CurrentLevelIndex : 0;
    StatsWrapper::Track(TrackId::boss_complete, "boss_id", LevelIndex::Number(index));
    if (_stateManager) _stateManager->ChangeState(StateEnum::FinishState);
}

} // namespace Zumbrat
