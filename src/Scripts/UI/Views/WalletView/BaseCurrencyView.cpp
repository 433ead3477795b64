/*
 * Keeps one currency amount and its text in step: each change to the amount ends in RewriteText,
 * which also updates the label if there is one.
 */
#include "Scripts/UI/Views/WalletView/BaseCurrencyView.h"

#include "Platform/UI/Label.h"
#include "Scripts/Data/SaturatingInt.h"

#include <string>
#include <utility>

namespace Zumbrat {

void BaseCurrencyView::SetCount(int aCount) {
    _tempValue = _count;
    _count = aCount;
    RewriteText();
}

void BaseCurrencyView::AddCurrencyAnimated(int aCount) {
    _count = SaturatingInt::Add(_count, aCount);
    RewriteText();
}

void BaseCurrencyView::SpendCurrency(int aCount) {
    _count = SaturatingInt::Subtract(_count, aCount);
    RewriteText();
}

void BaseCurrencyView::CompleteAnimation() {
    // The handlers are moved out and the event emptied before they run, so the clearing cannot
    // drop a handler that one of them adds.
    Platform::Event<> handlers = std::move(OnCompleteAnimation);
    OnCompleteAnimation.Clear();
    handlers();
}

void BaseCurrencyView::RewriteText() {
    CurrencyTextBox = std::to_string(_count);
    if (CurrencyLabel) CurrencyLabel->setText(CurrencyTextBox);
}

} // namespace Zumbrat
