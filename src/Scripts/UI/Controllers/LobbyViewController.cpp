/*
 * Connects the lobby's view with the services: the setters pass levels, prices and times to the
 * view, and the player's clicks come back as events. Each upgrade button works in one of two
 * modes, chosen by SetButtonState: a click either runs the upgrade at once or shows a rewarded ad
 * and runs it on success. Both modes end in the same upgrade method, which plays the effect and
 * raises its event. AddedToEngine must have made the view before the button setters are used.
 */
#include "Scripts/UI/Controllers/LobbyViewController.h"

#include "Libraries/FenwoldGames/Ad/AdWrapper.h"
#include "Libraries/Hivekit/Core/KivDelayed.h"
#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Core/KivEntity.h"
#include "Libraries/Hivekit/Inject/KivInject.h"
#include "Platform/Scene/GameObject.h"
#include "Scripts/StateMachine/StateManager.h"
#include "Scripts/Data/LevelIndex.h"
#include "Scripts/Systems/Menu.h"
#include "Scripts/Systems/SaveLoadService.h"
#include "Scripts/Systems/Services.h"
#include "Scripts/UI/Controllers/ControllerView.h"
#include "Scripts/UI/Controllers/SettingsViewController.h"

#include <memory>

namespace Zumbrat {

void LobbyViewController::AddedToEngine() {
    // Injection has to come first, as the view is created under Game_'s canvas root.
    Hivekit::Inject::KivInject::Inject(this);
    _view = CreateControllerView<LobbyView>(Game_, kViewPath);
    if (!_view) return;
    _view->Hide();
    if (const auto entity = _view->GetComponent<Hivekit::Core::KivEntity>()) Hivekit::Core::KivEngine::AddEntity(entity);
    _view->TapToPlayButton.onClick.Add(this, &LobbyViewController::StartGame);
    // These are the starting actions; SetButtonState sets the listener again whenever a button's
    // mode is chosen.
    _view->ScaleButton->SetListener([this] { ScalePlayer(); });
    _view->TimeButton->SetListener([this] { AddTime(); });
    _view->ExperienceButton->SetListener([this] { AddExp(); });
    // The controller lives in the Menu scenario for the whole run; the view goes with it.
    const Platform::WeakRef<LobbyView> view(_view);
    // The weak reference does not keep the view alive during the wait. If the view is gone when
    // the call runs, Lock yields nothing and the controller is not touched.
    Hivekit::Core::KivDelayed::Call(kSettingsWireDelay, [this, view] {
        if (const auto v = view.Lock()) v->SettingsShowButton.onClick.Add(this, &LobbyViewController::OpenSettings);
    });
}

void LobbyViewController::RemovedFromEngine() {
    if (_view) {
        _view->TapToPlayButton.onClick.Remove(this, &LobbyViewController::StartGame);
        _view->SettingsShowButton.onClick.Remove(this, &LobbyViewController::OpenSettings);
    }
    _view.Reset();
}

void LobbyViewController::Show() {
    if (_view) {
        // The level number is read from the save on every Show, so it follows a level change since
        // the last visit. Without the save service the label keeps its old number. OnShow is
        // raised even without a view.
        const auto services = Hivekit::Core::KivEngine::Get<Services>();
        if (const auto saveLoad = services ? services->Get<SaveLoadService>() : nullptr)
            _view->SetLevelNumber(LevelIndex::Number(saveLoad->SaveData().CurrentLevelIndex));
        _view->Show();
    }
    OnShow();
}

void LobbyViewController::Hide() {
    if (_view) _view->Hide();
}

bool LobbyViewController::IsVisible() const { return ViewShown(_view); }

void LobbyViewController::ShowUpgradeButtons(bool aVisible) {
    _view->ScaleButton->gameObject().SetActive(aVisible);
    _view->TimeButton->gameObject().SetActive(aVisible);
    _view->ExperienceButton->gameObject().SetActive(aVisible);
}

void LobbyViewController::SetTime(int aSeconds) { _view->SetTime(aSeconds); }

void LobbyViewController::SetLevelForSize(int aLevel) { _view->ScaleButton->SetLevel(aLevel); }
void LobbyViewController::SetLevelForTime(int aLevel) { _view->TimeButton->SetLevel(aLevel); }
void LobbyViewController::SetLevelForExp(int aLevel) { _view->ExperienceButton->SetLevel(aLevel); }

void LobbyViewController::SetSizeCost(const std::string& aText) { _view->ScaleButton->SetPrice(aText); }
void LobbyViewController::SetTimeCost(const std::string& aText) { _view->TimeButton->SetPrice(aText); }
void LobbyViewController::SetExpCost(const std::string& aText) { _view->ExperienceButton->SetPrice(aText); }

void LobbyViewController::SetSizeButtonInteractableState(bool aInterctable) {
    SetButtonState(*_view->ScaleButton, aInterctable, &LobbyViewController::ScalePlayer);
}

void LobbyViewController::SetTimeButtonInteractableState(bool aInterctable) {
    SetButtonState(*_view->TimeButton, aInterctable, &LobbyViewController::AddTime);
    // Of the three interactable setters, only this one refreshes tap-to-play as well.
    _view->UpdateTapToPlay();
}

void LobbyViewController::SetExpButtonInteractableState(bool aInterctable) {
    SetButtonState(*_view->ExperienceButton, aInterctable, &LobbyViewController::AddExp);
}

// aUpgrade is the method to run once the upgrade is granted, so the buttons share this code and
// differ only in that pointer.
void LobbyViewController::SetButtonState(UpgradeButton& aButton, bool aInterctable, void (LobbyViewController::*aUpgrade)()) {
    if (aInterctable) {
        aButton.SetCoinsState();
        aButton.SetListener([this, aUpgrade] { (this->*aUpgrade)(); });
        aButton.SetInteractable(true);
        return;
    }
    aButton.SetFreeState();
    AdRewarded* rewarded = AdWrapper::Rewarded();
    if (!rewarded || !rewarded->IsReady()) {
        aButton.SetADNotReadyState();
        // The ad unit keeps one ready callback, so when several buttons register, the last one
        // replaces the others. That is enough, because the callback refreshes all three buttons
        // and not just this one.
        if (rewarded) rewarded->OnReady([this] { SetAllButtonsReady(false); });
    }
    // The ad unit is looked up at click time, so the click uses whatever unit exists then; with
    // none it does nothing. The success handler is set before Show starts the ad.
    aButton.SetListener([this, aUpgrade] {
        if (AdRewarded* unit = AdWrapper::Rewarded()) unit->OnSuccess([this, aUpgrade] { (this->*aUpgrade)(); }).Show();
    });
}

void LobbyViewController::SetAllButtonsReady(bool aReady) {
    (void)aReady;
    // Only the looks are set again. The listeners from SetButtonState stay, so a free button still
    // leads to the ad and a coins button still upgrades directly.
    for (UpgradeButton* button : {_view->ScaleButton.Get(), _view->TimeButton.Get(), _view->ExperienceButton.Get()}) {
        if (button->IsFreeState()) {
            button->SetFreeState();
        } else {
            button->SetCoinsState();
        }
    }
    _view->UpdateTapToPlay();
}

void LobbyViewController::ShowTutor() { _view->ShowTutor(); }

void LobbyViewController::StartGame() {
    // Without a state manager the state change is skipped, but the event is still raised.
    if (StateManager_) StateManager_->ChangeState(StateEnum::PlayState);
    OnTapToStartClicked();
}

// Reached from a coins click and from an ad payout alike. OnScale carries no argument, so the
// event itself does not tell subscribers which of the two it was; AddTime and AddExp work the same
// way.
void LobbyViewController::ScalePlayer() {
    _view->PlayUpgrade();
    OnScale();
}

void LobbyViewController::AddTime() {
    _view->PlayUpgrade();
    OnAddTime();
}

void LobbyViewController::AddExp() {
    _view->PlayUpgrade();
    OnUpgradeExp();
}

void LobbyViewController::OpenSettings() {
    Hide();
    // Looked up at click time: the settings controller is made after the lobby.
    const auto menu = Hivekit::Core::KivEngine::Get<Menu>();
    if (const auto settings = menu ? menu->Get<SettingsViewController>() : nullptr) settings->Show();
}

} // namespace Zumbrat
