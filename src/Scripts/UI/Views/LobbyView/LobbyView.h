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
// the engine), which gives it its canvas controls: the level title and time labels, the
// full-screen tap-to-play surface, the settings button, the three upgrade buttons, the tutorial
// (a shade with a cut-out round the time button, and a hand) and the upgrade sound. The view
// keeps its texts and flags as values and shows them on those controls; a view made without the
// template makes bare upgrade buttons when it wakes, and skips the controls it lacks.
#include "Scripts/UI/Views/LobbyView/UpgradeButton.h"
#include "Scripts/UI/Views/PlainButton.h"
#include "Scripts/UI/Views/ViewBase.h"

#include "Platform/Core/Ref.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Serialization/Field.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace Platform::UI {
class Button;
class Label;
} // namespace Platform::UI

namespace Zumbrat {

class InstantSound;

class LobbyView : public ViewBase {
public:
    // The tutorial's lock comes this long after ShowTutor.
    static constexpr float kTutorDelay = 0.15f;

    std::string TimerText;
    std::string LevelTitleText;
    PlainButton TapToPlayButton;
    PlainButton SettingsShowButton;
    Platform::Ref<UpgradeButton> ScaleButton;
    Platform::Ref<UpgradeButton> TimeButton;
    Platform::Ref<UpgradeButton> ExperienceButton;
    bool TutorView = false;

    // The canvas controls (from the template).
    Platform::Ref<Platform::UI::Label> TimerLabel;
    Platform::Ref<Platform::UI::Label> LevelTitle;
    Platform::Ref<Platform::GameObject> TapToPlayObject;
    Platform::Ref<Platform::UI::Button> SettingsShowControl;
    Platform::Ref<Platform::GameObject> TutorObject;
    Platform::Ref<Zumbrat::InstantSound> InstantSound_;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"TimerText", &LobbyView::TimerLabel},
        Platform::Field{"LevelTitle", &LobbyView::LevelTitle},
        Platform::Field{"TapToPlayButton", &LobbyView::TapToPlayObject},
        Platform::Field{"SettingsShowButton", &LobbyView::SettingsShowControl},
        Platform::Field{"ScaleButton", &LobbyView::ScaleButton},
        Platform::Field{"TimeButton", &LobbyView::TimeButton},
        Platform::Field{"ExperienceButton", &LobbyView::ExperienceButton},
        Platform::Field{"TutorView", &LobbyView::TutorObject},
        Platform::Field{"InstantSound", &LobbyView::InstantSound_},
    };

    // Makes the upgrade buttons the template does not set and listens to the settings button.
    void Awake() override;
    void OnDestroy() override;

    // Plays the upgrade sound (clip 0).
    void PlayUpgrade();
    int UpgradeSounds() const { return _upgradeSounds; }

    // "LEVEL " + the level's number (1 for the first; 64 bits, as a saved index may be the
    // largest int).
    void SetLevelNumber(std::int64_t aNumber);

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
    void SettingsClicked() { SettingsShowButton.Click(); }
    void ShowTutorObject(bool aShown);

    bool _tutorShown = false;
    bool _listening = false;
    int _upgradeSounds = 0;
};

} // namespace Zumbrat
