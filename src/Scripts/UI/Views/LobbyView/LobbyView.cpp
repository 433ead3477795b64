/*
 * Keeps each lobby text and flag as a value first and then copies it to its canvas control if
 * there is one, so the values are right even without controls. The tutorial is a small state
 * machine: ShowTutor starts a delay, LockForTutor enters the tutorial state and hooks the time
 * button, and HideTutor undoes both. Tap-to-play is worked out afresh from that state and the time
 * button, so UpdateTapToPlay has to follow a change to either.
 */
#include "Scripts/UI/Views/LobbyView/LobbyView.h"

#include "Libraries/Hivekit/Core/KivDelayed.h"
#include "Platform/Core/WeakRef.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Scripts/Components/Feedback/InstantSound.h"

#include <cstdlib>

namespace Zumbrat {

namespace {

Platform::Ref<UpgradeButton> MakeButton(Platform::GameObject& aParent, const char* aName) {
    const auto object = Platform::GameObject::Create(aName);
    object->transform().SetParent(&aParent.transform(), false);
    return object->AddComponent<UpgradeButton>();
}

std::string TwoDigits(int aValue) {
    // C#'s "00" custom format: the sign first, then at least two digits.
    const long long magnitude = std::llabs(static_cast<long long>(aValue));
    // The value was widened before taking the magnitude because the smallest int has no positive
    // int counterpart. Examples: 5 gives "05", -5 gives "-05" and 123 stays "123".
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return aValue < 0 ? "-" + digits : digits;
}

} // namespace

void LobbyView::Awake() {
    // After this the three buttons exist, which LockForTutor and HideTutor rely on: they use them
    // without a null check.
    if (!ScaleButton) ScaleButton = MakeButton(gameObject(), "ScaleButton");
    if (!TimeButton) TimeButton = MakeButton(gameObject(), "TimeButton");
    if (!ExperienceButton) ExperienceButton = MakeButton(gameObject(), "ExperienceButton");
    if (SettingsShowControl) {
        SettingsShowControl->onClick.AddListener(this, &LobbyView::SettingsClicked);
        _listening = true;
    }
    // Applies the starting flag to the tutorial object, so with the default false it is switched
    // off whatever state the template left it in.
    ShowTutorObject(TutorView);
}

void LobbyView::OnDestroy() {
    if (_listening && SettingsShowControl) SettingsShowControl->onClick.RemoveListener(this, &LobbyView::SettingsClicked);
    _listening = false;
}

void LobbyView::PlayUpgrade() {
    ++_upgradeSounds;
    if (InstantSound_) InstantSound_->PlayAt(0);
}

void LobbyView::SetLevelNumber(std::int64_t aNumber) {
    LevelTitleText = "LEVEL " + std::to_string(aNumber);
    if (LevelTitle) LevelTitle->setText(LevelTitleText);
}

// 125 seconds gives 125 / 60 = 2 and 125 % 60 = 5, so "02:05". Minutes are not rolled into hours:
// 6000 gives "100:00".
std::string LobbyView::FormatTime(int aSeconds) { return TwoDigits(aSeconds / 60) + ":" + TwoDigits(aSeconds % 60); }

void LobbyView::SetTime(int aSeconds) {
    TimerText = FormatTime(aSeconds);
    if (TimerLabel) TimerLabel->setText(TimerText);
}

void LobbyView::ShowTutor() {
    // The delayed call holds only a weak reference, so it does nothing if the view is gone when
    // the delay ends.
    const Platform::WeakRef<LobbyView> self(Platform::RefTo(this));
    Hivekit::Core::KivDelayed::Call(kTutorDelay, [self] {
        if (const auto view = self.Lock()) view->LockForTutor();
    });
}

void LobbyView::LockForTutor() {
    ScaleButton->SetInteractable(false);
    ExperienceButton->SetInteractable(false);
    ShowTutorObject(true);
    // Set before UpdateTapToPlay, which reads it; in the other order tap-to-play would stay on
    // show.
    _tutorShown = true;
    UpdateTapToPlay();
    // Listeners run in adding order, so HideTutor comes after the effect and action that the time
    // button added in its own Awake.
    TimeButton->onClick.Add(this, &LobbyView::HideTutor);
}

void LobbyView::HideTutor() {
    ScaleButton->SetInteractable(true);
    ExperienceButton->SetInteractable(true);
    ShowTutorObject(false);
    _tutorShown = false;
    UpdateTapToPlay();
    // Makes the hook one-shot: later clicks on the time button no longer touch the other two
    // buttons.
    TimeButton->onClick.Remove(this, &LobbyView::HideTutor);
}

void LobbyView::ShowTutorObject(bool aShown) {
    TutorView = aShown;
    if (TutorObject) TutorObject->SetActive(aShown);
}

void LobbyView::UpdateTapToPlay() {
    // The null test comes before interactable(), so a missing time button leaves tap-to-play on
    // instead of being dereferenced.
    TapToPlayButton.active = !_tutorShown || !TimeButton || !TimeButton->interactable();
    if (TapToPlayObject) TapToPlayObject->SetActive(TapToPlayButton.active);
}

} // namespace Zumbrat
