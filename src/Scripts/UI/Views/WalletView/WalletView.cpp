/*
 * Gives a wallet panel that wakes with no counters a plain coins counter, which changes its amount
 * at once and is given no label here.
 */
#include "Scripts/UI/Views/WalletView/WalletView.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"

namespace Zumbrat {

void WalletView::Awake() {
    // Any listed counter, whatever its currency, prevents the fallback.
    if (!CurrencyViews.empty()) return;
    const auto counterObject = Platform::GameObject::Create("Coins");
    counterObject->transform().SetParent(&transform(), false);
    auto counter = counterObject->AddComponent<BaseCurrencyView>();
    counter->Currency = Currency::Coins;
    CurrencyViews.push_back({Currency::Coins, counter});
}

} // namespace Zumbrat
