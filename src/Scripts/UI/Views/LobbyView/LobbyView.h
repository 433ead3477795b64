#pragma once
// LobbyView: the lobby screen. It shows the level's time, the tap-to-play and settings buttons,
// the three upgrade buttons and, once, the lobby tutorial: 0.15 s after ShowTutor the size and
// experience buttons are locked, tap-to-play is put away and the tutorial hand points at the time
// button; the next click on the time button runs the upgrade and then ends the tutorial.
//
// Tap-to-play is never put away while the time button cannot be clicked (for example when its
// upgrade is not affordable and no rewarded ad is ready), so the tutorial can never leave the
// player without a way to start the level: UpdateTapToPlay is applied when the tutorial locks
// and after every change of the time button's state.
//
// The view's object comes from the template "UI/LobbyView/LobbyView" (with the entity that joins
// the engine). Until the template carries the lobby's canvas controls, the view makes its three
// upgrade buttons as child objects when it wakes; the labels are texts and the plain buttons
// flags with a click event.
#include "Scripts/UI/Views/LobbyView/UpgradeButton.h"
#include "Scripts/UI/Views/ViewBase.h"

#include "Platform/Core/Ref.h"
#include "Platform/Events/Event.h"

#include <string>

namespace Zumbrat {

class LobbyView : public ViewBase {
public:
    // The tutorial's lock comes this long after ShowTutor.
    static constexpr float kTutorDelay = 0.15f;

    // A plain button of the stand-in view: a click event, raised by Click() while the button is
    // active and interactable.
    struct PlainButton {
        Platform::Event<> onClick;
        bool active = true;
        bool interactable = true;
        void Click() const {
            if (active && interactable) onClick();
        }
    };

    std::string TimerText;
    PlainButton TapToPlayButton;
    PlainButton SettingsShowButton;
    Platform::Ref<UpgradeButton> ScaleButton;
    Platform::Ref<UpgradeButton> TimeButton;
    Platform::Ref<UpgradeButton> ExperienceButton;
    bool TutorView = false;

    // Makes the upgrade buttons the template does not set.
    void Awake() override;

    // Plays the upgrade sound (clip 0).
    void PlayUpgrade() { ++_upgradeSounds; }
    int UpgradeSounds() const { return _upgradeSounds; }

    // "{0:00}:{1:00}" of aSeconds / 60 and aSeconds % 60.
    void SetTime(int aSeconds);
    static std::string FormatTime(int aSeconds);

    void ShowTutor();
    void HideTutor();
    bool IsTutorShown() const { return _tutorShown; }
    // Tap-to-play is put away only while the tutorial is shown and the time button can be clicked.
    void UpdateTapToPlay();

private:
    void LockForTutor();

    bool _tutorShown = false;
    int _upgradeSounds = 0;
};

} // namespace Zumbrat
