/*
 * Routes canvas clicks and clicks made from code through one gate, Click, which raises the event
 * that runs the effect and then the owner's action. The three state setters each write the full
 * set of look flags, push them to the controls through ShowLook and then set whether the button
 * can be clicked. Values are written before controls, so Awake can show whatever was set before it
 * ran.
 */
#include "Scripts/UI/Views/LobbyView/UpgradeButton.h"

#include "Platform/Core/WeakRef.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Sequence.h"
#include "Platform/Tween/TransformTweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Label.h"
#include "Scripts/Components/Feedback/HapticModule.h"

#include <string>

namespace Zumbrat {

namespace {
constexpr int kLightImpact = 4;

void Show(const Platform::Ref<Platform::UI::Image>& aImage, bool aOn) {
    if (aImage) aImage->setEnabled(aOn);
}

// Switches a whole object, children included, while the image overload above only turns the image
// component on or off.
void Show(const Platform::Ref<Platform::GameObject>& aObject, bool aOn) {
    if (aObject) aObject->SetActive(aOn);
}

} // namespace

void UpgradeButton::Awake() {
    // The effect is added first so the button is already locked when the action runs. A further
    // Click from inside the action is then ignored, unless the action has made the button
    // interactable again.
    onClick.Add(this, &UpgradeButton::ClickEffect);
    onClick.Add(this, &UpgradeButton::RunAction);
    if (Control) {
        Control->onClick.AddListener(this, &UpgradeButton::Click);
        _listening = true;
    }
    // Texts set before Awake are shown now. An empty one is skipped so that the label keeps the
    // text it came with.
    if (LevelLabel && !LevelTextBox.empty()) LevelLabel->setText(LevelTextBox);
    if (PriceLabel && !PriceTextBox.empty()) PriceLabel->setText(PriceTextBox);
    ShowLook();
}

void UpgradeButton::OnDestroy() {
    if (_listening && Control) Control->onClick.RemoveListener(this, &UpgradeButton::Click);
    _listening = false;
}

void UpgradeButton::Click() {
    // The canvas button has its own interactable state, but this check also covers calls made
    // directly from code and buttons that have no canvas control.
    if (!_interactable || !gameObject().activeInHierarchy()) return;
    onClick();
}

void UpgradeButton::SetInteractable(bool aInteractable) {
    _interactable = aInteractable;
    if (Control) Control->setInteractable(aInteractable);
}

void UpgradeButton::SetLevel(int aLevel) {
    LevelTextBox = "LV. " + std::to_string(aLevel);
    if (LevelLabel) LevelLabel->setText(LevelTextBox);
}

void UpgradeButton::SetPrice(std::string aText) {
    PriceTextBox = std::move(aText);
    if (PriceLabel) PriceLabel->setText(PriceTextBox);
}

// The flags do not reach the controls by themselves, so this must run after any of them changes.
void UpgradeButton::ShowLook() {
    Show(BGCoinsImage, BGCoins);
    Show(BGFreeImage, BGFree);
    Show(BGNotReadyImage, BGNotReady);
    Show(CoinsBlockObject, CoinsBlock);
    Show(FreeBlockObject, FreeBlock);
    Show(ADNotReadyBlockObject, ADNotReadyBlock);
    Show(GreyIconImage, GreyIcon);
}

// Exactly one background and one block are on in each look. Every flag is written, so the result
// does not depend on the look before it.
void UpgradeButton::SetCoinsState() {
    _isFree = false;
    BGCoins = true;
    BGFree = false;
    BGNotReady = false;
    CoinsBlock = true;
    FreeBlock = false;
    ADNotReadyBlock = false;
    GreyIcon = false;
    ShowLook();
    SetInteractable(true);
}

void UpgradeButton::SetFreeState() {
    _isFree = true;
    BGCoins = false;
    BGFree = true;
    BGNotReady = false;
    CoinsBlock = false;
    FreeBlock = true;
    ADNotReadyBlock = false;
    GreyIcon = false;
    ShowLook();
    SetInteractable(true);
}

void UpgradeButton::SetADNotReadyState() {
    // Still counts as free: IsFreeState tells the ad looks from the coin look, not whether an ad
    // can be watched now. Use interactable() to tell the two ad looks apart.
    _isFree = true;
    BGCoins = false;
    BGFree = false;
    BGNotReady = true;
    CoinsBlock = false;
    FreeBlock = false;
    ADNotReadyBlock = true;
    GreyIcon = true;
    ShowLook();
    SetInteractable(false);
}

void UpgradeButton::ClickEffect() {
    HapticModule::PlayPreset(kLightImpact);
    SetInteractable(false);
    Platform::Transform& transform = this->transform();
    // The sequence may outlast the button, so its completion holds a weak reference and does
    // nothing once the button is gone.
    const Platform::WeakRef<UpgradeButton> self(Platform::RefTo(this));
    // The two halves run one after the other: 0.1 s up to 1.12 and 0.1 s back to 1, so the unlock
    // comes about 0.2 s after the click.
    _effect = Platform::Sequence::Create()
                  .Append(Platform::TweenScale(transform, kClickScale, kClickHalfSeconds))
                  .Append(Platform::TweenScale(transform, 1.0f, kClickHalfSeconds))
                  .OnComplete([self] {
                      if (const auto button = self.Lock()) button->SetInteractable(true);
                  });
}

void UpgradeButton::RunAction() {
    // Calling an empty std::function throws, so a click before SetListener plays the effect only.
    if (_clickAction) _clickAction();
}

} // namespace Zumbrat
