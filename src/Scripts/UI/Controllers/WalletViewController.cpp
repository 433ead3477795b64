/*
 * Routes currency changes to the matching counter of the wallet view. Adding, spending and setting
 * all look the counter up through CounterOf at the time of the call, so no counter is cached here.
 * The addition also decides when the caller's completion callback runs.
 */
#include "Scripts/UI/Controllers/WalletViewController.h"

#include "Libraries/Hivekit/Inject/KivInject.h"
#include "Scripts/Data/SaturatingInt.h"
#include "Scripts/UI/Controllers/ControllerView.h"

#include <memory>
#include <utility>

namespace Zumbrat {

void WalletViewController::AddedToEngine() {
    Hivekit::Inject::KivInject::Inject(this);
    _view = CreateControllerView<WalletView>(Game_, kViewPath);
}

bool WalletViewController::IsVisible() const { return ViewShown(_view); }

void WalletViewController::Show() {
    if (_view) _view->Show();
}

void WalletViewController::Hide() {
    if (_view) _view->Hide();
}

Platform::Ref<BaseCurrencyView> WalletViewController::CounterOf(Zumbrat::Currency aCurrency) const {
    if (!_view) return {};
    // The search stops at the first match, so a second entry for the same currency gets no updates
    // through this controller.
    for (const auto& entry : _view->CurrencyViews)
        if (entry.Currency == aCurrency) return entry.CurrencyView;
    return {};
}

void WalletViewController::AddCurrency(Zumbrat::Currency aCurrency, int aCount, bool aAnimated,
                                       std::function<void()> aOnComplete) {
    const auto counter = CounterOf(aCurrency);
    if (!aAnimated) {
        if (counter) counter->SetCount(SaturatingInt::Add(counter->Count(), aCount));
        // The completion callback belongs to animated additions; on this path it is dropped
        // without being run.
        return;
    }
    if (counter && counter->AnimatesAddition()) {
        // A one-shot wrapper: the counter clears its handlers after raising them.
        auto callback = std::make_shared<std::function<void()>>(std::move(aOnComplete));
        // Copies of this handler share one callback through the pointer, and an empty callback is
        // skipped when the animation ends.
        counter->OnCompleteAnimation.Add([callback] {
            if (*callback) (*callback)();
        });
        // Started after the handler is added, so an animation that completes within this call
        // still reaches it.
        counter->AddCurrencyAnimated(aCount);
        return;
    }
    if (counter) counter->AddCurrencyAnimated(aCount);
    // Reached with no counter or with one that adds at once; the callback then runs before
    // AddCurrency returns, after any count change.
    if (aOnComplete) aOnComplete();
}

void WalletViewController::SpendCurrency(Zumbrat::Currency aCurrency, int aCount) {
    if (const auto counter = CounterOf(aCurrency)) counter->SpendCurrency(aCount);
}

void WalletViewController::SetCurrency(Zumbrat::Currency aCurrency, int aCount) {
    if (const auto counter = CounterOf(aCurrency)) counter->SetCount(aCount);
}

} // namespace Zumbrat
