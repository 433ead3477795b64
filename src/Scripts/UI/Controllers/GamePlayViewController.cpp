/*
 * Turns the game flow's calls into changes on the HUD's view, and the view's presses into events.
 * A setter that keeps a value stores it first and only then writes the label or slider, so the
 * getters answer even without a view. Presses run the other way, from the view and its buttons
 * through the handlers to the callback fields. AddedToEngine has to run before either path reaches
 * a view. The vignette steps and the ad payout finish later, so they test the _alive token before
 * they touch the controller, which may have left the engine by then.
 */
#include "Scripts/UI/Controllers/GamePlayViewController.h"

#include "Libraries/FenwoldGames/Ad/AdRewarded.h"
#include "Libraries/FenwoldGames/Ad/AdWrapper.h"
#include "Libraries/Hivekit/Core/KivDelayed.h"
#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Core/KivEntity.h"
#include "Libraries/Hivekit/Inject/KivInject.h"
#include "Platform/Loading/Resources.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Sprite.h"
#include "Scripts/Components/Feedback/InstantSound.h"
#include "Scripts/Core/LevelManager.h"
#include "Scripts/UI/Controllers/ControllerView.h"
#include "Scripts/UI/HudText.h"
#include "Scripts/UI/Views/GamePlayView.h"

#include <algorithm>

namespace Zumbrat {

namespace {

// Labels and buttons are optional parts of the view: an empty reference is skipped, so a setter
// can still update the parts that exist.
void SetText(const Platform::Ref<Platform::UI::Label>& aLabel, std::string_view aText) {
    if (aLabel) aLabel->setText(aText);
}

void SetInteractable(const Platform::Ref<Platform::UI::Button>& aButton, bool aInteractable) {
    if (aButton) aButton->setInteractable(aInteractable);
}

} // namespace

// Injection comes first because the view is created under Game_'s canvas root and the subscription
// needs LevelManager_. The subscription is made before the return for a missing view, so a level
// load still clears the hold and the failure flag when there is none.
void GamePlayViewController::AddedToEngine() {
    // 1.
    Hivekit::Inject::KivInject::Inject(this);
    _view = CreateControllerView<GamePlayView>(Game_, kViewPath);
    if (_view) _view->Hide();
    // 2.
    if (LevelManager_) LevelManager_->EventFinishLoading.Add(this, &GamePlayViewController::ResetLevelState);
    if (!_view) return;
    // 3.
    if (const auto entity = _view->GetComponent<Hivekit::Core::KivEntity>()) Hivekit::Core::KivEngine::AddEntity(entity);
    // 4.
    _view->OnShoot.Add(this, &GamePlayViewController::Shoot);
    // 5.
    if (_view->NoThanksButton) _view->NoThanksButton->onClick.AddListener(this, &GamePlayViewController::NoThanskClicked);
    if (_view->AddTimeRewardButton)
        _view->AddTimeRewardButton->onClick.AddListener(this, &GamePlayViewController::RewardTimeClicked);
}

void GamePlayViewController::RemovedFromEngine() {
    // The listeners come off while _view and LevelManager_ still point at their objects; the
    // references are dropped afterwards.
    if (_view) {
        _view->OnShoot.Remove(this, &GamePlayViewController::Shoot);
        if (_view->NoThanksButton) _view->NoThanksButton->onClick.RemoveListener(this, &GamePlayViewController::NoThanskClicked);
        if (_view->AddTimeRewardButton)
            _view->AddTimeRewardButton->onClick.RemoveListener(this, &GamePlayViewController::RewardTimeClicked);
    }
    _view.Reset();
    if (!LevelManager_.IsEmpty()) LevelManager_->EventFinishLoading.Remove(this, &GamePlayViewController::ResetLevelState);
    LevelManager_.Reset();
    // Replacing the token destroys the old one, so the weak copies held by pending vignette steps
    // and ad callbacks expire and those do nothing. The new token serves a later AddedToEngine.
    _alive = std::make_shared<bool>(true);
}

void GamePlayViewController::Show() {
    if (_view) _view->Show();
    // _calls stores string views, not copies, so only literals or text that outlives the list may
    // be noted. The list grows until ClearCalls.
    _calls.push_back("Show");
}

void GamePlayViewController::Hide() {
    if (_view) _view->Hide();
    _calls.push_back("Hide");
}

void GamePlayViewController::ResetLevelState() {
    Hide();
    _failed = false;
    ResetShootHold();
}

float GamePlayViewController::HealthPercent(int aHealth, int aRange) {
    // This also keeps the division below away from zero. With a range of 200, a health of 50 gives
    // 25, 250 gives 125 and is cut to 100, and -10 gives -5 and is raised to 0. The casts matter:
    // in integers 50 / 200 would be 0.
    if (aRange <= 0) return aHealth > 0 ? 100.0f : 0.0f;
    const float percent = static_cast<float>(aHealth) / static_cast<float>(aRange) * 100.0f;
    return std::clamp(percent, 0.0f, 100.0f);
}

// Each case switches only the panels it names and leaves the others as they are. The play state,
// for example, does not close the time-up panel; NoThanskClicked and RewardAdded do that.
void GamePlayViewController::SetState(StateEnum aState) {
    _state = aState;
    _calls.push_back("SetState");
    if (!_view) return;
    GamePlayView& view = *_view;
    switch (aState) {
    case StateEnum::BossState:
        view.PlayRestart();
        GamePlayView::SetPanel(view.BossView, true);
        break;
    case StateEnum::TimeUpState: {
        GamePlayView::SetPanel(view.GameView, false);
        GamePlayView::SetPanel(view.TimeUpView, true);
        AdRewarded* rewarded = AdWrapper::Rewarded();
        if (rewarded && rewarded->IsReady()) {
            SetInteractable(view.AddTimeRewardButton, true);
        } else {
            SetInteractable(view.AddTimeRewardButton, false);
            if (rewarded) {
                // The callback holds its own reference to the button and does not use the
                // controller, so it needs no _alive test.
                const Platform::Ref<Platform::UI::Button> button = view.AddTimeRewardButton;
                // The unit keeps one ready callback: this replaces the lobby's.
                rewarded->OnReady([button] { SetInteractable(button, true); });
            }
        }
        break;
    }
    case StateEnum::PlayState:
        GamePlayView::SetPanel(view.BossView, false);
        GamePlayView::SetPanel(view.BossPrepare, false);
        GamePlayView::SetPanel(view.GameView, true);
        break;
    default:
        break;
    }
}

void GamePlayViewController::SetBossPrepareState() {
    _calls.push_back("SetBossPrepareState");
    if (!_view) return;
    GamePlayView::SetPanel(_view->GameView, false);
    GamePlayView::SetPanel(_view->BossPrepare, true);
}

void GamePlayViewController::SetBossSprite(const std::string& aSpritePath) {
    _bossSprite = aSpritePath;
    _calls.push_back("SetBossSprite");
    if (!_view || !_view->BossImage) return;
    _view->BossImage->setSprite(aSpritePath.empty() ? Platform::Ref<Platform::UI::Sprite>()
                                                    : Platform::Resources::Load<Platform::UI::Sprite>(aSpritePath));
}

bool GamePlayViewController::IsBossPrepareState() const { return _view && GamePlayView::PanelActive(_view->BossPrepare); }

void GamePlayViewController::PlayTimeUpSound() {
    ++_timeUpSounds;
    _calls.push_back("PlayTimeUpSound");
    if (_view && _view->InstantSound_) _view->InstantSound_->PlayAt(0);
}

void GamePlayViewController::SetFailedState() {
    _failed = true;
    _calls.push_back("SetFailedState");
    const std::weak_ptr<bool> alive = _alive;
    // The second wait starts inside the first, so the HUD hides 1.0 + 0.5 = 1.5 s after the call.
    // The token is tested before _view because _view is read through the controller, which may no
    // longer exist.
    Hivekit::Core::KivDelayed::Call(kVignetteDelay, [this, alive] {
        if (alive.expired() || !_view) return;
        GamePlayView::SetPanel(_view->Vignette, true);
        Hivekit::Core::KivDelayed::Call(kVignetteTime, [this, alive] {
            if (alive.expired() || !_view) return;
            GamePlayView::SetPanel(_view->Vignette, false);
            Hide();
        });
    });
}

// With a view, its press flag decides and _shootHold is not read.
bool GamePlayViewController::ShootHold() const { return _view ? _view->ShootClicked() : _shootHold; }

void GamePlayViewController::ResetShootHold() {
    _shootHold = false;
    _calls.push_back("ResetShootHold");
    if (_view) _view->ResetShootClicked();
}

void GamePlayViewController::SetShootHold(bool aHeld) {
    if (!aHeld) {
        ResetShootHold();
        return;
    }
    // A hold that is already on is ignored, so passing true every frame raises one shoot event
    // until the hold is reset.
    if (ShootHold()) return;
    if (_view) {
        _view->PressShootButton();
    } else {
        // The flag goes up before the event, so a subscriber that asks ShootHold() already sees
        // the hold.
        _shootHold = true;
        Shoot();
    }
}

void GamePlayViewController::NoThanskClicked() {
    // The panels change before the stored action runs, so the action finds the prepare panel up
    // and can still change it. The sound is the one PlayTimeUpSound plays, but it is not counted
    // in TimeUpSounds().
    if (_view) {
        GamePlayView::SetPanel(_view->TimeUpView, false);
        GamePlayView::SetPanel(_view->BossPrepare, true);
        if (_view->InstantSound_) _view->InstantSound_->PlayAt(0);
    }
    OnNoThanksClicked.Invoke();
}

void GamePlayViewController::RewardTimeClicked() {
    AdRewarded* rewarded = AdWrapper::Rewarded();
    if (!rewarded) return;
    const std::weak_ptr<bool> alive = _alive;
    // The payout handler is set before the ad is shown, so it is in place however soon the ad
    // ends.
    rewarded->OnSuccess([this, alive] {
        if (!alive.expired()) RewardAdded();
    });
    rewarded->Show();
}

void GamePlayViewController::RewardAdded() {
    // Only the offer is closed here; the game panel comes back with SetState(PlayState).
    if (_view) GamePlayView::SetPanel(_view->TimeUpView, false);
    OnRewardTimeAdded();
}

void GamePlayViewController::UpdateTimer(int aSeconds) {
    _timerSeconds = aSeconds;
    if (!_view) return;
    // The empty test covers the first call: _timerTextSeconds starts at 0, so a first value of 0
    // would otherwise match and leave the label blank. The calls 12, 12, 11 format the text twice.
    if (_timerText.empty() || aSeconds != _timerTextSeconds) {
        _timerText = HudText::Timer(aSeconds);
        _timerTextSeconds = aSeconds;
    }
    SetText(_view->TimerText, _timerText);
}

void GamePlayViewController::SetTimerVisible(bool aVisible) {
    if (_view && _view->TimerText) _view->TimerText->gameObject().SetActive(aVisible);
}

bool GamePlayViewController::IsTimerVisible() const {
    return _view && _view->TimerText && _view->TimerText->gameObject().activeSelf();
}

void GamePlayViewController::SetBossHealth(int aHealth) {
    // _bossHealth stays the range for the rest of the fight, while UpdateBossHealth changes only
    // _bossHealthValue. After SetBossHealth(200), UpdateBossHealth(50) puts the bar at 50 of 200,
    // and the percentage is worked out from the same two numbers.
    _bossHealth = aHealth;
    _bossHealthValue = aHealth;
    _calls.push_back("SetBossHealth");
    if (!_view) return;
    if (_view->BossHealth) {
        _view->BossHealth->setMinValue(0.0f);
        _view->BossHealth->setMaxValue(static_cast<float>(aHealth));
        _view->BossHealth->setValue(static_cast<float>(aHealth));
    }
    SetText(_view->BossHealthPercentsText, HudText::kFullBossHealth);
}

void GamePlayViewController::UpdateBossHealth(int aHealth) {
    _bossHealthValue = aHealth;
    if (!_view) return;
    if (_view->BossHealth) _view->BossHealth->setValue(static_cast<float>(aHealth));
    SetText(_view->BossHealthPercentsText, HudText::BossHealthPercent(aHealth, _bossHealth));
}

void GamePlayViewController::SetItemsCount(int aCount) {
    _itemsCount = aCount;
    _calls.push_back("SetItemsCount");
    if (_view) SetText(_view->CountItemsText, HudText::ItemsCount(aCount));
}

void GamePlayViewController::ShowMoveTutor(bool aVisible) {
    if (_view) GamePlayView::SetPanel(_view->TutorMoveView, aVisible);
}

bool GamePlayViewController::IsMoveTutorVisible() const { return _view && GamePlayView::PanelActive(_view->TutorMoveView); }

void GamePlayViewController::SetMaxValue(float aValue) {
    _maxValue = aValue;
    if (!_view) return;
    SetText(_view->TargetCount, HudText::MaxValue(aValue));
    if (_view->Slider) {
        _view->Slider->setMinValue(0.0f);
        _view->Slider->setMaxValue(aValue);
    }
}

void GamePlayViewController::SetCurrentValue(float aValue) {
    // The value is not limited to the maximum here: 120 against a maximum of 100 is kept, and
    // passed to the text and the slider, as 120.
    _currentValue = aValue;
    if (!_view) return;
    SetText(_view->CurrenCount, HudText::CurrentValue(aValue));
    if (_view->Slider) _view->Slider->setValue(aValue);
}

void GamePlayViewController::SetLevel(int aLevel) {
    _level = aLevel;
    if (_view) SetText(_view->LevelText, HudText::Level(aLevel));
}

void GamePlayViewController::ShowPopupText(float aValue) {
    _lastPopup = aValue;
    ++_popups;
    if (_view) _view->SpawnPopupText(aValue);
}

void GamePlayViewController::Reset() {
    if (_view) _view->ResetSlider();
    // Going through the setters keeps the stored values and the HUD in step. The timer, boss and
    // popup values are left alone.
    SetLevel(1);
    SetMaxValue(100.0f);
    SetCurrentValue(0.0f);
}

bool GamePlayViewController::IsVisible() const { return ViewShown(_view); }

} // namespace Zumbrat
