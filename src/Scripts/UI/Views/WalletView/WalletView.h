#pragma once
// WalletView: the wallet panel, above the other screens for the whole run, with one counter per
// currency it shows. Its object comes from the template "UI/WalletView/WalletView", which lists
// its coins counter (a CoinsView with its icon, label and flying coins); a panel made without the
// template makes a plain coins counter when it wakes.
#include "Scripts/UI/Views/ViewBase.h"
#include "Scripts/UI/Views/WalletView/BaseCurrencyView.h"

#include "Platform/Core/Ref.h"
#include "Platform/Serialization/Field.h"

#include <tuple>
#include <vector>

namespace Zumbrat {

struct CurrencyViewData {
    Zumbrat::Currency Currency = Zumbrat::Currency::None;
    Platform::Ref<BaseCurrencyView> CurrencyView;

    static constexpr auto kFields = std::tuple{Platform::Field{"Currency", &CurrencyViewData::Currency},
                                               Platform::Field{"CurrencyView", &CurrencyViewData::CurrencyView}};
};

class WalletView : public ViewBase {
public:
    std::vector<CurrencyViewData> CurrencyViews;

    static constexpr auto kFields = std::tuple{Platform::Field{"CurrencyViews", &WalletView::CurrencyViews}};

    // Makes the coins counter when the template lists none.
    void Awake() override;
};

} // namespace Zumbrat
