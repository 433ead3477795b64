#include "Scripts/UI/Controllers/CompleteViewController.h"

#include "Libraries/FenwoldGames/Stats/StatsWrapper.h"
#include "Libraries/Hivekit/Core/KivDelayed.h"
#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Inject/KivInject.h"
#include "Libraries/Hivekit/Utils/A.h"
#include "Scripts/Core/LevelManager.h"
#include "Scripts/Data/LevelIndex.h"
#include "Scripts/StateMachine/StateManager.h"
#include "Scripts/Systems/Menu.h"
#include "Scripts/Systems/SaveLoadService.h"
#include "Scripts/Systems/Services.h"
#include "Scripts/UI/Controllers/ControllerView.h"
#include "Scripts/UI/Controllers/TransitionController.h"
#include "Scripts/UI/Views/CompleteView.h"

#include <memory>

namespace Zumbrat {

namespace {

std::shared_ptr<TransitionController> Cover() {
    const auto menu = Hivekit::Core::KivEngine::Get<Menu>();
    return menu ? menu->Get<TransitionController>() : nullptr;
}

} // namespace

void CompleteViewController::AddedToEngine() {
    Hivekit::Inject::KivInject::Inject(this);
    _view = CreateControllerView<CompleteView>(Game_, kViewPath);
    if (_view) _view->Hide();
}

void CompleteViewController::Show() {
    if (_view) _view->Show();
    ++_shows;
}

void CompleteViewController::Hide() {
    if (_view) _view->Hide();
}

bool CompleteViewController::IsVisible() const { return ViewShown(_view); }

void CompleteViewController::StartGame() {
    const auto services = Hivekit::Core::KivEngine::Get<Services>();
    const auto saveLoad = services ? services->Get<SaveLoadService>() : nullptr;
    if (!LevelManager_ || !saveLoad) return;
    if (LevelManager_->IsLoading()) {
        A::Warning("A level is still loading; the next step is ignored.", "[CompleteViewController]");
        return;
    }

    // No coin animation to wait for: the coins are paid at once.
    OnAddCoins(CoinsForLevel);
    Hide();
    if (const auto cover = Cover()) cover->Show(0.0f);
    // The controller lives for the whole run in the Menu scenario, which owns it.
    LevelManager_->OnLoaded([this] { LevelLoaded(); });
    if (_complete) {
        _complete = false;
        saveLoad->AddLevel(LevelIndex::Next(saveLoad->SaveData().CurrentLevelIndex));
        saveLoad->Save();
    }
    const int index = saveLoad->SaveData().CurrentLevelIndex;
    if (index > LevelManager_->TotalLevels() - 1) {
        LevelManager_->UnloadCurrentAndLoadRandom();
    } else {
        LevelManager_->UnloadCurrentAndLoad(index);
    }
    StatsWrapper::Track(TrackId::LevelStart, "level_id", LevelIndex::Number(index));
}

void CompleteViewController::LevelLoaded() {
    if (const auto cover = Cover()) cover->Hide();
    const Platform::Ref<Zumbrat::StateManager> states = StateManager_;
    Hivekit::Core::KivDelayed::Call(kLobbyDelay, [states] {
        if (states) states->ChangeState(StateEnum::LobbyState);
    });
}

} // namespace Zumbrat
