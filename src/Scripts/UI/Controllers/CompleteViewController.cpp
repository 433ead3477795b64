/*
 * Runs the level-complete screen from its showing to the start of the next level. While the roller
 * turns, Execute keeps the displayed coin value up to date. A click on next enters StartGame,
 * which pays the coins through the wallet; CoinsPaid then saves progress and starts a load, and
 * LevelLoaded moves on to the lobby. These steps are chained by callbacks, with _paying and the
 * level manager's loading state keeping a second click out.
 */
#include "Scripts/UI/Controllers/CompleteViewController.h"

#include "Libraries/FenwoldGames/Ad/AdWrapper.h"
#include "Libraries/FenwoldGames/Stats/StatsWrapper.h"
#include "Libraries/Hivekit/Core/KivDelayed.h"
#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Inject/KivInject.h"
#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Core/WeakRef.h"
#include "Scripts/Core/LevelManager.h"
#include "Scripts/Data/LevelIndex.h"
#include "Scripts/StateMachine/StateManager.h"
#include "Scripts/Systems/Menu.h"
#include "Scripts/Systems/SaveLoadService.h"
#include "Scripts/Systems/Services.h"
#include "Scripts/UI/Controllers/GamePlayViewController.h"
#include "Scripts/UI/Controllers/TransitionController.h"
#include "Scripts/UI/Controllers/WalletViewController.h"
#include "Scripts/UI/Controllers/ControllerView.h"
#include "Scripts/UI/Views/CompleteView/CompleteView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace Zumbrat {

namespace {

// Gives null when either the menu or the transition controller is absent, so callers check the
// result.
std::shared_ptr<TransitionController> Cover() {
    const auto menu = Hivekit::Core::KivEngine::Get<Menu>();
    return menu ? menu->Get<TransitionController>() : nullptr;
}

} // namespace

void CompleteViewController::AddedToEngine() {
    Hivekit::Inject::KivInject::Inject(this);
    _view = CreateControllerView<CompleteView>(Game_, kViewPath);
    // Without a view the controller stays usable: the other methods check _view before touching
    // it.
    if (!_view) return;
    _view->Hide();
    if (_view->Roller) _view->Roller->Animate(false);
    _view->OnNextClicked.Add(this, &CompleteViewController::StartGame);
}

void CompleteViewController::RemovedFromEngine() {
    if (_view) _view->OnNextClicked.Remove(this, &CompleteViewController::StartGame);
    _view.Reset();
}

bool CompleteViewController::IsVisible() const { return ViewShown(_view); }

void CompleteViewController::Hide() {
    if (_view) _view->Hide();
}

// Rounds to the nearest whole coin, with ties going to the even number in the default rounding
// mode: 2.5 times 5 is 12.5 and gives 12, while 1.5 times 5 is 7.5 and gives 8. The clamp works in
// double, which holds the int limits exactly, because converting an out-of-range value to int is
// undefined.
int CompleteViewController::RollerValue(float aFactor, int aCoins) {
    const float product = aFactor * static_cast<float>(aCoins);
    return static_cast<int>(std::clamp<double>(std::nearbyint(product), std::numeric_limits<int>::min(),
                                               std::numeric_limits<int>::max()));
}

void CompleteViewController::Execute() {
    // Once the roller stops, _rollerValue keeps the last value worked out.
    if (!_view || !_view->Roller || !_view->Roller->IsAnimate()) return;
    _rollerValue = RollerValue(_view->Roller->GetFactor(), CoinsForLevel);
    _view->Roller->SetValue("+" + std::to_string(_rollerValue));
}

void CompleteViewController::Show() {
    const auto menu = Hivekit::Core::KivEngine::Get<Menu>();
    if (const auto hud = menu ? menu->Get<GamePlayViewController>() : nullptr) hud->Hide();
    if (_view) {
        _view->Show();
        if (_view->Roller) _view->Roller->Animate(true);
    }
    ++_shows;
    OnShow();
}

void CompleteViewController::SetCoins() {
    if (_view) _view->SetCoins(CoinsForLevel);
}

void CompleteViewController::UpdateRewardButtonState() {
    if (!_view) return;
    AdRewarded* rewarded = AdWrapper::Rewarded();
    _view->SetRewardCoinsRuttonInteractable(rewarded && rewarded->IsReady());
    // When the ad is not ready yet, the button is enabled later from the ad's callback. The
    // callback holds the view weakly, so it neither keeps the view alive nor touches one that is
    // gone.
    if (!_view->RewardCoinsRuttonInteractable && rewarded) {
        const Platform::WeakRef<CompleteView> view(_view);
        rewarded->OnReady([view] {
            if (const auto v = view.Lock()) v->SetRewardCoinsRuttonInteractable(true);
        });
    }
    // Undoes the switch-off that StartGame makes when the next step is taken.
    _view->SetNextLevelButtonActive(true);
}

void CompleteViewController::StartGame() {
    if (LevelManager_ && LevelManager_->IsLoading()) {
        A::Warning("A level is still loading; the next step is ignored.", "[CompleteViewController]");
        return;
    }
    if (_paying) {
        A::Warning("The level's coins are still being paid; the next step is ignored.", "[CompleteViewController]");
        return;
    }
    // Set before the wallet is called, because its callback ends in CoinsPaid, which clears the
    // flag. Until then further clicks are turned away, so the coins are not paid twice.
    _paying = true;
    if (_view) _view->SetNextLevelButtonActive(false);
    const auto menu = Hivekit::Core::KivEngine::Get<Menu>();
    const auto wallet = menu ? menu->Get<WalletViewController>() : nullptr;
    if (wallet) {
        // The controller lives for the whole run in the Menu scenario, which owns it.
        wallet->AddCurrency(Currency::Coins, CoinsForLevel, true, [this] { CoinsPaid(); });
    } else {
        CoinsPaid();
    }
}

void CompleteViewController::CoinsPaid() {
    // Cleared ahead of the early return below, so a missing service does not leave the guard set.
    _paying = false;
    const auto services = Hivekit::Core::KivEngine::Get<Services>();
    const auto saveLoad = services ? services->Get<SaveLoadService>() : nullptr;
    if (!LevelManager_ || !saveLoad) return;

    OnAddCoins(CoinsForLevel);
    Hide();
    if (const auto cover = Cover()) cover->Show(0.0f);
    // The controller lives for the whole run in the Menu scenario, which owns it.
    LevelManager_->OnLoaded([this] { LevelLoaded(); });
    // The flag is used up here, so one completed level moves the saved progress on once; without
    // it the saved level is loaded again.
    if (_complete) {
        _complete = false;
        saveLoad->AddLevel(LevelIndex::Next(saveLoad->SaveData().CurrentLevelIndex));
        saveLoad->Save();
    }
    const int index = saveLoad->SaveData().CurrentLevelIndex;
    // Indices count from zero: with 10 levels, 0 to 9 load directly, and 10 or more loads a random
    // level.
    if (index > LevelManager_->TotalLevels() - 1) {
        LevelManager_->UnloadCurrentAndLoadRandom();
    } else {
        LevelManager_->UnloadCurrentAndLoad(index);
    }
    // Tracks the number made from the saved index, even when a random level was loaded.
    StatsWrapper::Track(TrackId::LevelStart, "level_id", LevelIndex::Number(index));
}

void CompleteViewController::LevelLoaded() {
    if (const auto cover = Cover()) cover->Hide();
    // The delayed call captures its own handle to the state manager, not this controller, and
    // checks it when it fires.
    const Platform::Ref<Zumbrat::StateManager> states = StateManager_;
    Hivekit::Core::KivDelayed::Call(kLobbyDelay, [states] {
        if (states) states->ChangeState(StateEnum::LobbyState);
    });
}

} // namespace Zumbrat
