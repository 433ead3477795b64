#include "Scripts/UI/Views/LobbyView/UpgradeButton.h"

#include "Platform/Core/WeakRef.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Sequence.h"
#include "Platform/Tween/TransformTweens.h"
#include "Scripts/Components/Feedback/HapticModule.h"

#include <string>

namespace Zumbrat {

namespace {
constexpr int kLightImpact = 4;
}

void UpgradeButton::Awake() {
    onClick.Add(this, &UpgradeButton::ClickEffect);
    onClick.Add(this, &UpgradeButton::RunAction);
}

void UpgradeButton::Click() {
    if (!interactable || !gameObject().activeInHierarchy()) return;
    onClick();
}

void UpgradeButton::SetLevel(int aLevel) { LevelTextBox = "LV. " + std::to_string(aLevel); }

void UpgradeButton::SetCoinsState() {
    _isFree = false;
    BGCoins = true;
    BGFree = false;
    BGNotReady = false;
    CoinsBlock = true;
    FreeBlock = false;
    ADNotReadyBlock = false;
    GreyIcon = false;
    interactable = true;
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
    interactable = true;
}

void UpgradeButton::SetADNotReadyState() {
    _isFree = true;
    BGCoins = false;
    BGFree = false;
    BGNotReady = true;
    CoinsBlock = false;
    FreeBlock = false;
    ADNotReadyBlock = true;
    GreyIcon = true;
    interactable = false;
}

void UpgradeButton::ClickEffect() {
    HapticModule::PlayPreset(kLightImpact);
    interactable = false;
    Platform::Transform& transform = this->transform();
    const Platform::WeakRef<UpgradeButton> self(Platform::RefTo(this));
    _effect = Platform::Sequence::Create()
                  .Append(Platform::TweenScale(transform, kClickScale, kClickHalfSeconds))
                  .Append(Platform::TweenScale(transform, 1.0f, kClickHalfSeconds))
                  .OnComplete([self] {
                      if (const auto button = self.Lock()) button->interactable = true;
                  });
}

void UpgradeButton::RunAction() {
    if (_clickAction) _clickAction();
}

} // namespace Zumbrat
