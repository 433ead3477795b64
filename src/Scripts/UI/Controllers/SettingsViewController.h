#pragma once
// The settings screen's controller: makes the view (hidden) with its close button wired. Show
// shows the view and writes "Version " + the game's version; Hide hides it and shows the lobby
// again (which raises the lobby's OnShow).
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"
#include "Libraries/Hivekit/Inject/InjectAttribute.h"
#include "Platform/Core/Ref.h"
#include "Scripts/UI/Controllers/IController.h"

#include <tuple>

namespace Zumbrat {

class Game;
class SettingsView;

class SettingsViewController final : public IController, public Hivekit::Core::ISystem {
public:
    static constexpr const char* kViewPath = "UI/SettingsView/SettingsView";

    Platform::Ref<Zumbrat::Game> Game_;
    static constexpr auto kInject = std::tuple{Hivekit::Inject::InjectField(&SettingsViewController::Game_)};

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Show() override;
    void Hide() override;

    bool IsVisible() const;
    const Platform::Ref<SettingsView>& View() const { return _view; }

private:
    Platform::Ref<SettingsView> _view;
};

} // namespace Zumbrat
