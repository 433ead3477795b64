#pragma once
// UpgradeButton: one of the lobby's three upgrade buttons. It shows its level ("LV. " + level)
// and its price, and is in one of three looks: paid with coins, free for a rewarded ad, or ad
// not ready (grey, not interactable). A click runs two listeners in this order: the click
// effect (light haptic, non-interactable while the button scales to 1.12 and back, 0.1 s each,
// interactable again when that ends) and the click action set through SetListener.
//
// The button keeps its texts, look and interactable state as values (what a test reads) and
// shows them on the canvas controls the lobby template gives it: the level and price labels, the
// three backgrounds, the greyed icon, the three badge blocks and the UI button, whose clicks
// come in through Click(). A control the template leaves out is skipped.
#include "Platform/Core/Ref.h"
#include "Platform/Events/Event.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Serialization/Field.h"
#include "Platform/Tween/Tween.h"

#include <functional>
#include <string>
#include <tuple>

namespace Platform::UI {
class Button;
class Image;
class Label;
} // namespace Platform::UI

namespace Zumbrat {

class UpgradeButton : public Platform::Behaviour {
public:
    // The scale the click effect pulses to, and each half's time.
    static constexpr float kClickScale = 1.12f;
    static constexpr float kClickHalfSeconds = 0.1f;

    std::string LevelTextBox;
    std::string PriceTextBox;
    // The button's click event (listeners run in adding order).
    Platform::Event<> onClick;
    // What the parts of the three looks show.
    bool GreyIcon = false;
    bool BGCoins = true;
    bool BGFree = false;
    bool BGNotReady = false;
    bool CoinsBlock = true;
    bool FreeBlock = false;
    bool ADNotReadyBlock = false;

    // The canvas controls (from the template).
    Platform::Ref<Platform::UI::Label> LevelLabel;
    Platform::Ref<Platform::UI::Label> PriceLabel;
    Platform::Ref<Platform::UI::Button> Control;
    Platform::Ref<Platform::UI::Image> GreyIconImage;
    Platform::Ref<Platform::UI::Image> BGCoinsImage;
    Platform::Ref<Platform::UI::Image> BGFreeImage;
    Platform::Ref<Platform::UI::Image> BGNotReadyImage;
    Platform::Ref<Platform::GameObject> CoinsBlockObject;
    Platform::Ref<Platform::GameObject> FreeBlockObject;
    Platform::Ref<Platform::GameObject> ADNotReadyBlockObject;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"LevelTextBox", &UpgradeButton::LevelLabel},
        Platform::Field{"PriceTextBox", &UpgradeButton::PriceLabel},
        Platform::Field{"Button", &UpgradeButton::Control},
        Platform::Field{"GreyIcon", &UpgradeButton::GreyIconImage},
        Platform::Field{"BGCoins", &UpgradeButton::BGCoinsImage},
        Platform::Field{"BGFree", &UpgradeButton::BGFreeImage},
        Platform::Field{"BGNotReady", &UpgradeButton::BGNotReadyImage},
        Platform::Field{"CoinsBlock", &UpgradeButton::CoinsBlockObject},
        Platform::Field{"FreeBlock", &UpgradeButton::FreeBlockObject},
        Platform::Field{"ADNotReadyBlock", &UpgradeButton::ADNotReadyBlockObject},
    };

    // Adds the click effect and the click action to the click event, listens to the UI button
    // and shows the current look.
    void Awake() override;
    void OnDestroy() override;

    // A press: raises the click event when the button is interactable and its object active.
    void Click();

    bool interactable() const { return _interactable; }
    void SetInteractable(bool aInteractable);

    void SetLevel(int aLevel);
    void SetPrice(std::string aText);
    void SetCoinsState();
    void SetFreeState();
    void SetADNotReadyState();
    bool IsFreeState() const { return _isFree; }
    void SetListener(std::function<void()> aAction) { _clickAction = std::move(aAction); }

private:
    void ClickEffect();
    void RunAction();
    void ShowLook();

    std::function<void()> _clickAction;
    bool _interactable = true;
    bool _isFree = false;
    bool _listening = false;
    Platform::Tween _effect;
};

} // namespace Zumbrat
