/*
 * Keeps the screen's state as plain values and copies each one to its control when that control
 * exists, so the setters also work on a view without controls. Waking connects the next button and
 * pushes the stored values out; destruction disconnects it.
 */
#include "Scripts/UI/Views/CompleteView/CompleteView.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Scripts/Components/Feedback/InstantSound.h"

namespace Zumbrat {

void CompleteView::Awake() {
    if (NextLevelControl) {
        NextLevelControl->onClick.AddListener(this, &CompleteView::NextClicked);
        // Remembers that the listener was added, so destruction removes only what waking
        // connected.
        _listening = true;
    }
    // Passing the stored values back through the setters brings the controls into line with
    // anything set before waking.
    SetNextLevelButtonActive(NextLevelButtonActive);
    SetRewardCoinsRuttonInteractable(RewardCoinsRuttonInteractable);
    // Everything below builds the fallback roller, so any set-up meant for all views belongs above
    // this return.
    if (Roller) return;
    const auto object = Platform::GameObject::Create("Roller");
    object->transform().SetParent(&transform(), false);
    const auto pivot = Platform::GameObject::Create("Pivot");
    pivot->transform().SetParent(&object->transform(), false);
    Roller = object->AddComponent<RollerEnlarger>();
    Roller->pivot = Platform::RefTo(pivot->transform());
    Roller->curve = Platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // The lengths add up to 80 degrees, exactly the span between the roller's default angles of
    // -40 and 40.
    Roller->factors = {{20.0f, 2.0f}, {40.0f, 5.0f}, {20.0f, 2.0f}};
}

void CompleteView::OnDestroy() {
    if (_listening && NextLevelControl) NextLevelControl->onClick.RemoveListener(this, &CompleteView::NextClicked);
    _listening = false;
}

void CompleteView::Show() {
    ViewBase::Show();
    if (InstantSound_) InstantSound_->PlayAt(0);
}

void CompleteView::SetCoins(int aCount) {
    CoinsRewardText = std::to_string(aCount);
    if (CoinsRewardLabel) CoinsRewardLabel->setText(CoinsRewardText);
}

void CompleteView::SetNextLevelButtonActive(bool aActive) {
    NextLevelButtonActive = aActive;
    if (NextLevelControl) NextLevelControl->gameObject().SetActive(aActive);
}

void CompleteView::SetRewardCoinsRuttonInteractable(bool aInteractable) {
    RewardCoinsRuttonInteractable = aInteractable;
    if (RewardControl) RewardControl->setInteractable(aInteractable);
}

void CompleteView::NextClicked() {
    if (NextLevelButtonActive) OnNextClicked();
}

} // namespace Zumbrat
