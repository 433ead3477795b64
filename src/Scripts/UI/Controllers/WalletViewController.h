#pragma once
// The coin counter's controller: makes the view, which stays visible; the counter comes with the
// view's contents.
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"
#include "Libraries/Hivekit/Inject/InjectAttribute.h"
#include "Platform/Core/Ref.h"
#include "Scripts/UI/Controllers/IController.h"

#include <tuple>

namespace Zumbrat {

class Game;
class WalletView;

class WalletViewController final : public IController, public Hivekit::Core::ISystem {
public:
    static constexpr const char* kViewPath = "UI/WalletView/WalletView";

    Platform::Ref<Zumbrat::Game> Game_;
    static constexpr auto kInject = std::tuple{Hivekit::Inject::InjectField(&WalletViewController::Game_)};

    void AddedToEngine() override;
    void RemovedFromEngine() override { _view.Reset(); }
    void Show() override;
    void Hide() override;

    bool IsVisible() const;
    const Platform::Ref<WalletView>& View() const { return _view; }

private:
    Platform::Ref<WalletView> _view;
};

} // namespace Zumbrat
