#pragma once
// The lobby's controller. Until the lobby screen exists it has no buttons: a driver triggers
// tap-to-play and the three upgrades through StartGame, ScalePlayer, AddTime and AddExp, which
// raise the same callbacks the buttons will.
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"
#include "Libraries/Hivekit/Inject/InjectAttribute.h"
#include "Platform/Core/Ref.h"
#include "Platform/Events/Event.h"
#include "Scripts/UI/Controllers/IController.h"

#include <tuple>

namespace Zumbrat {

class Game;
class LobbyView;
class StateManager;

class LobbyViewController final : public IController, public Hivekit::Core::ISystem {
public:
    Platform::Event<> OnShow;
    Platform::Event<> OnTapToStartClicked;
    Platform::Event<> OnScale;
    Platform::Event<> OnAddTime;
    Platform::Event<> OnUpgradeExp;

    static constexpr const char* kViewPath = "UI/LobbyView/LobbyView";

    Platform::Ref<Zumbrat::Game> Game_;
    Platform::Ref<Zumbrat::StateManager> StateManager_;
    static constexpr auto kInject = std::tuple{Hivekit::Inject::InjectField(&LobbyViewController::Game_),
                                               Hivekit::Inject::InjectField(&LobbyViewController::StateManager_)};

    // Injects, makes the view (hidden) and adds its entity to the engine.
    void AddedToEngine() override;
    void RemovedFromEngine() override { _view.Reset(); }

    // Shows the lobby, then raises OnShow.
    void Show() override;
    void Hide() override;

    // Tap-to-play: enters the play state first, so subscribers find the play screens up.
    void StartGame();
    void ScalePlayer() { OnScale(); }
    void AddTime() { OnAddTime(); }
    void AddExp() { OnUpgradeExp(); }

    bool IsVisible() const;
    const Platform::Ref<LobbyView>& View() const { return _view; }

private:
    Platform::Ref<LobbyView> _view;
};

} // namespace Zumbrat
