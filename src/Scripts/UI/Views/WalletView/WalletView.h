#pragma once
// WalletView: the wallet panel, above the other screens for the whole run, with one counter per
// currency it shows. Its object comes from the template "UI/WalletView/WalletView"; until the
// template carries the counter, the panel makes one coins counter when it wakes.
#include "Scripts/UI/Views/ViewBase.h"
#include "Scripts/UI/Views/WalletView/BaseCurrencyView.h"

#include "Platform/Core/Ref.h"

#include <vector>

namespace Zumbrat {

struct CurrencyViewData {
    Zumbrat::Currency Currency = Zumbrat::Currency::None;
    Platform::Ref<BaseCurrencyView> CurrencyView;
};

class WalletView : public ViewBase {
public:
    std::vector<CurrencyViewData> CurrencyViews;

    // Makes the coins counter when the template lists none.
    void Awake() override;
};

} // namespace Zumbrat
