#pragma once
// The settings screen's controller: makes the view (hidden) and shows and hides it; the screen's
// switches come with the screen.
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
    void RemovedFromEngine() override { _view.Reset(); }
    void Show() override;
    void Hide() override;

    bool IsVisible() const;
    const Platform::Ref<SettingsView>& View() const { return _view; }

private:
    Platform::Ref<SettingsView> _view;
};

} // namespace Zumbrat
