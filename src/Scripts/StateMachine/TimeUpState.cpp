/*
 * Carries the creature to the boss arena as a chain of timed callbacks in which one step schedules
 * the next: StartJumpAfterDelay leads to JumpPlayer, its tween to MoveEndPointsUp, and the delayed
 * call made there to SetPlayerBossBattlePosition. Enter decides whether the chain starts at once
 * or waits for the HUD's offer. The pending handles are kept in members so that Exit can cut the
 * chain wherever it stands.
 */
#include "Scripts/StateMachine/TimeUpState.h"

#include "Libraries/FenwoldGames/Stats/StatsWrapper.h"
#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Inject/KivInject.h"
#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Tween/TransformTweens.h"
#include "Platform/Tween/Tweens.h"
#include "Scripts/Components/SimpleCameraController.h"
#include "Scripts/Data/LevelIndex.h"
#include "Scripts/Helpers/Extensions.h"
#include "Scripts/Helpers/TweenExtensions.h"
#include "Scripts/StateMachine/MenuControllers.h"
#include "Scripts/StateMachine/StateManager.h"
#include "Scripts/Systems/LevelProvider.h"
#include "Scripts/Systems/LevelTimeService.h"
#include "Scripts/Systems/SaveLoadService.h"
#include "Scripts/Systems/Services.h"
#include "Scripts/UI/Controllers/GamePlayViewController.h"
#include "Scripts/UI/Controllers/TouchStickController.h"

namespace Zumbrat {

namespace {
constexpr const char* kSender = "[TimeUpState]";
const Platform::Vector3 kArenaPosition(0.0f, 10000.0f, 0.0f);
} // namespace

TimeUpState::TimeUpState() {
    Hivekit::Inject::KivInject::Inject(this);
    if (const auto services = Hivekit::Core::KivEngine::Get<Services>()) {
        _levelProvider = services->Get<LevelProvider>();
        _levelTimeService = services->Get<LevelTimeService>();
    }
}

void TimeUpState::Enter() {
    const auto provider = _levelProvider.lock();
    // A strong hold, unlike the injected handles: the jump steps share it, and Exit releases it.
    _player = provider ? provider->Player() : Platform::Ref<Zumbrat::Player>();
    if (const auto stick = MenuController<TouchStickController>()) {
        stick->Hide();
        stick->ResetJoystick();
    }
    const auto hud = MenuController<GamePlayViewController>();
    const auto stage = provider ? provider->BossStage() : Platform::Ref<Zumbrat::BossStage>();
    if (hud) hud->SetBossSprite(stage ? stage->BossSprite : std::string());

    const auto timer = _levelTimeService.lock();
    const auto level = provider ? provider->LevelComponent() : Platform::Ref<Zumbrat::LevelComponent>();
    const bool tutorial = level && level->TutorLevel;
    if ((timer && timer->BonusTimeIsGetting()) || tutorial) {
        if (hud) {
            hud->PlayTimeUpSound();
            hud->SetBossPrepareState();
        }
        if (const auto camera = _cameraController.Lock()) camera->StopMoving();
        StartJumpAfterDelay();
        return;
    }
    if (!hud) return;
    hud->SetState(StateEnum::TimeUpState);
    // weak_from_this works because the state is owned by a shared_ptr. The HUD keeps this action,
    // so a strong capture would keep the state alive from there.
    const std::weak_ptr<TimeUpState> self = weak_from_this();
    hud->SetBossBattleAction([self] {
        const auto state = self.lock();
        if (!state) return;
        if (const auto camera = state->_cameraController.Lock()) camera->StopMoving();
        state->StartJumpAfterDelay();
    });
}

void TimeUpState::Exit() {
    Platform::Extensions::KillMe(_jumpCall);
    Platform::Extensions::KillMe(_jumpTween);
    for (auto& tween : _legTweens) Platform::Extensions::KillMe(tween);
    _legTweens.clear();
    Platform::Extensions::KillMe(_landCall);
    if (const auto hud = MenuController<GamePlayViewController>()) hud->OnNoThanksClicked.Clear();
    _player.Reset();
}

// Counted from this call, the body rises at 1.5 s, the leg ends at 2.0 s, and the landing comes at
// 2.5 s.
void TimeUpState::StartJumpAfterDelay() {
    const std::weak_ptr<TimeUpState> self = weak_from_this();
    _jumpCall = Platform::Tweens::DelayedCall(Delay, [self] {
        if (const auto state = self.lock()) state->JumpPlayer();
    });
}

void TimeUpState::JumpPlayer() {
    // Without a creature the chain stops here: no analytics are sent and the boss state is not
    // entered.
    if (!_player || !_player->Transform) {
        A::Error("No creature to jump to the boss arena.", kSender);
        return;
    }
    const auto services = Hivekit::Core::KivEngine::Get<Services>();
    const auto saveLoad = services ? services->Get<SaveLoadService>() : nullptr;
    const auto n = LevelIndex::Number(saveLoad ? saveLoad->SaveData().CurrentLevelIndex : 0);
    StatsWrapper::Track(TrackId::LevelComplete, "level_id", n);
    StatsWrapper::Track(TrackId::boss_start, "boss_id", n);
    if (_player->CharacterController) _player->CharacterController->setEnabled(false);
    // Foot updates stay off until SetPlayerBossBattlePosition turns them on again, which leaves
    // the leg ends to the tweens in between.
    if (_player->FootsController) _player->FootsController->SetUpdateFoots(false);

    const std::weak_ptr<TimeUpState> self = weak_from_this();
    // Relative movement: a creature at y = 3 rises to 23, whatever height it stood at.
    _jumpTween = Platform::TweenMoveY(*_player->Transform, Height, Duration).SetRelative().OnComplete([self] {
        if (const auto state = self.lock()) state->MoveEndPointsUp();
    });
}

void TimeUpState::MoveEndPointsUp() {
    if (!_player) return;
    _legTweens.clear();
    if (const auto& feet = _player->FootsController) {
        for (const auto& foot : feet->Foots) {
            if (!foot || !foot->Curve || !foot->Curve->EndPoint) continue;
            _legTweens.push_back(Platform::TweenMoveY(*foot->Curve->EndPoint, Height, Duration).SetRelative());
        }
    }
    // Made after the leg tweens: in the frame both end, the legs are written first.
    const std::weak_ptr<TimeUpState> self = weak_from_this();
    // A separate call rather than the completion of a leg tween, so the landing still comes when
    // there is no foot to move.
    _landCall = Platform::Tweens::DelayedCall(Duration, [self] {
        if (const auto state = self.lock()) state->SetPlayerBossBattlePosition();
    });
}

void TimeUpState::SetPlayerBossBattlePosition() {
    if (!_player || !_player->Transform) return;
    Platform::Transform& creature = *_player->Transform;
    // Zeroing the local position drops the rise of 20; moving the parent then puts the creature
    // exactly at the arena position. Without a parent it stays at the origin.
    creature.setLocalPosition(Platform::Vector3(0.0f));
    if (Platform::Transform* parent = creature.parent()) parent->setPosition(kArenaPosition);
    // The feet are placed before their updates resume, so the updates start from the arena's
    // points and not from the raised ones.
    MoveEndPointsDown();
    if (_player->FootsController) _player->FootsController->SetUpdateFoots(true);
    if (_player->ModelHolder) _player->ModelHolder->setRotation(Platform::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    const auto provider = _levelProvider.lock();
    if (provider && provider->BossStage()) provider->BossStage()->SpawnBoss = true;
    // Must stay last: the machine calls this state's Exit from inside this call, and that resets
    // _player.
    if (const auto states = _stateManager.Lock()) states->ChangeState(StateEnum::BossState);
}

void TimeUpState::MoveEndPointsDown() {
    const auto& feet = _player ? _player->FootsController : Platform::Ref<Zumbrat::FootsController>();
    if (!feet) return;
    // Levels are checked at load for target points; an empty list here leaves the feet.
    if (feet->TargetPoints.empty()) return;
    for (const auto& foot : feet->Foots) {
        if (!foot || !foot->Curve || !foot->Curve->EndPoint) continue;
        // Drawn separately per foot, and nothing here stops two feet from getting the same point.
        // A null point leaves the foot where it is.
        const auto point = Extensions::GetRandom(feet->TargetPoints);
        if (point) foot->Curve->EndPoint->setPosition(point->position());
    }
}

} // namespace Zumbrat
