#pragma once
// The wallet panel's controller: visible from its creation for the whole run. Amounts reach the
// panel's counters only through it; a currency that no counter shows is ignored.
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"
#include "Libraries/Hivekit/Inject/InjectAttribute.h"
#include "Scripts/Data/Currency.h"
#include "Scripts/UI/Controllers/IController.h"
#include "Scripts/UI/Views/WalletView/WalletView.h"

#include "Platform/Core/Ref.h"

#include <functional>
#include <tuple>

namespace Zumbrat {

class Game;

class WalletViewController final : public IController, public Hivekit::Core::ISystem {
public:
    static constexpr const char* kViewPath = "UI/WalletView/WalletView";

    Platform::Ref<Zumbrat::Game> Game_;
    static constexpr auto kInject = std::tuple{Hivekit::Inject::InjectField(&WalletViewController::Game_)};

    void AddedToEngine() override;
    void RemovedFromEngine() override { _view.Reset(); }
    void Show() override;
    void Hide() override;

    // Adds aCount to the first counter of aCurrency. Animated, aOnComplete runs when the
    // counter's animation has finished; when no counter animates the addition (none of that
    // currency, or one that adds at once) it runs at once, so a caller waiting for it never
    // stalls.
    void AddCurrency(Zumbrat::Currency aCurrency, int aCount, bool aAnimated, std::function<void()> aOnComplete = {});
    void SpendCurrency(Zumbrat::Currency aCurrency, int aCount);
    void SetCurrency(Zumbrat::Currency aCurrency, int aCount);

    // The first counter of aCurrency, or none.
    Platform::Ref<BaseCurrencyView> CounterOf(Zumbrat::Currency aCurrency) const;
    const Platform::Ref<WalletView>& View() const { return _view; }
    bool IsVisible() const;

private:
    Platform::Ref<WalletView> _view;
};

} // namespace Zumbrat
