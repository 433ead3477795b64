#pragma once
// UpgradeButton: one of the lobby's three upgrade buttons. It shows its level ("LV. " + level)
// and its price, and is in one of three looks: paid with coins, free for a rewarded ad, or ad
// not ready (grey, not interactable). A click runs two listeners in this order: the click
// effect (light haptic, non-interactable while the button scales to 1.12 and back, 0.1 s each,
// interactable again when that ends) and the click action set through SetListener.
//
// Until the canvas UI carries the lobby, the button's graphics are flags that say what the
// template's images and blocks show, and its click event is raised by Click().
#include "Platform/Events/Event.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Tween/Tween.h"

#include <functional>
#include <string>

namespace Zumbrat {

class UpgradeButton : public Platform::Behaviour {
public:
    // The scale the click effect pulses to, and each half's time.
    static constexpr float kClickScale = 1.12f;
    static constexpr float kClickHalfSeconds = 0.1f;

    std::string LevelTextBox;
    std::string PriceTextBox;
    // The button's click event (listeners run in adding order) and its interactable flag.
    Platform::Event<> onClick;
    bool interactable = true;
    // The parts of the three looks.
    bool GreyIcon = false;
    bool BGCoins = true;
    bool BGFree = false;
    bool BGNotReady = false;
    bool CoinsBlock = true;
    bool FreeBlock = false;
    bool ADNotReadyBlock = false;

    // Adds the click effect and the click action to the click event.
    void Awake() override;

    // A press: raises the click event when the button is interactable and its object active.
    void Click();

    void SetLevel(int aLevel);
    void SetCoinsState();
    void SetFreeState();
    void SetADNotReadyState();
    bool IsFreeState() const { return _isFree; }
    void SetListener(std::function<void()> aAction) { _clickAction = std::move(aAction); }

private:
    void ClickEffect();
    void RunAction();

    std::function<void()> _clickAction;
    bool _isFree = false;
    Platform::Tween _effect;
};

} // namespace Zumbrat
