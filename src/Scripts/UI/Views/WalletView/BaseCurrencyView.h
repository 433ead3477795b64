#pragma once
// BaseCurrencyView: one counter of the wallet panel, showing the amount of one currency as a
// plain integer on its label. The base adds and spends at once; CoinsView animates its additions with flying
// coins and raises OnCompleteAnimation once when they are done.
#include "Scripts/Data/Currency.h"

#include "Platform/Core/Ref.h"
#include "Platform/Events/Event.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"

#include <string>
#include <tuple>

namespace Platform::UI {
class Label;
} // namespace Platform::UI

namespace Zumbrat {

class BaseCurrencyView : public Platform::Behaviour {
public:
    // Raised once, then cleared, when an animated addition has finished (animating counters only).
    Platform::Event<> OnCompleteAnimation;
    Zumbrat::Currency Currency = Zumbrat::Currency::None;
    std::string CurrencyTextBox = "0";
    // The label that shows the amount (from the template).
    Platform::Ref<Platform::UI::Label> CurrencyLabel;

    static constexpr auto kFields = std::tuple{Platform::Field{"Currency", &BaseCurrencyView::Currency},
                                               Platform::Field{"CurrencyTextBox", &BaseCurrencyView::CurrencyLabel}};

    int Count() const { return _count; }
    // Keeps the old amount, sets the new one and rewrites the text.
    void SetCount(int aCount);

    // Adds at once and rewrites the text.
    virtual void AddCurrencyAnimated(int aCount);
    // Subtracts at once and rewrites the text (the amount shown may go below zero).
    virtual void SpendCurrency(int aCount);
    // Whether AddCurrencyAnimated raises OnCompleteAnimation when it is done; the base does not.
    virtual bool AnimatesAddition() const { return false; }

protected:
    // Raises OnCompleteAnimation once and clears it; a handler added meanwhile waits for the next.
    void CompleteAnimation();
    void RewriteText();

    int _count = 0;
    int _tempValue = 0;
};

} // namespace Zumbrat
