#pragma once
// The gameplay HUD: the game panel (size level, experience bar, timer, floating texts, move
// hint), the time-up offer, the boss-prepare and boss panels (portrait, health bar, items left,
// hold-to-shoot button) and the failure vignette. Panels and controls that the template leaves
// out are skipped. When the object is created the game, boss-prepare and boss panels are
// switched off; the play state switches the game panel on.
//
// Hold-to-shoot: while the view is enabled its press and release handlers listen to the shoot
// button (added on every enable, removed on every disable, so hiding and showing never doubles
// them). A press holds and raises OnShoot; the release lets go. Each frame the button shows the
// pressed picture while held and the normal one otherwise.
#include "Platform/Core/Ref.h"
#include "Platform/Events/Event.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Serialization/Field.h"
#include "Platform/UI/UiEvent.h"
#include "Scripts/UI/Views/ViewBase.h"

#include <tuple>

class CustomUIButton;

namespace Platform::UI {
class Button;
class Image;
class Label;
class Slider;
class Sprite;
} // namespace Platform::UI

namespace Zumbrat {

class InstantSound;
class MovingTextSpawner;

class GamePlayView : public ViewBase {
public:
    // Raised on each press of the shoot button.
    Platform::Event<> OnShoot;

    Platform::Ref<Platform::UI::Slider> Slider;
    Platform::Ref<Platform::UI::Slider> BossHealth;
    Platform::Ref<Platform::GameObject> TimeUpView;
    Platform::Ref<Platform::GameObject> Vignette;
    Platform::Ref<Platform::UI::Button> NoThanksButton;
    Platform::Ref<Platform::UI::Button> AddTimeRewardButton;
    Platform::Ref<Platform::UI::Label> LevelText;
    Platform::Ref<Platform::UI::Label> CurrenCount;
    Platform::Ref<Platform::UI::Label> TargetCount;
    Platform::Ref<Platform::UI::Label> TimerText;
    Platform::Ref<Platform::UI::Label> CountItemsText;
    Platform::Ref<Platform::UI::Label> BossHealthPercentsText;
    Platform::Ref<Zumbrat::MovingTextSpawner> MovingTextSpawner_;
    Platform::Ref<Platform::GameObject> GameView;
    Platform::Ref<Platform::GameObject> BossView;
    Platform::Ref<Platform::GameObject> BossPrepare;
    Platform::Ref<Platform::GameObject> TutorMoveView;
    Platform::Ref<CustomUIButton> ShootButton;
    Platform::Ref<Platform::UI::Image> ShootButtonImage;
    Platform::Ref<Platform::UI::Sprite> PressSprite;
    Platform::Ref<Platform::UI::Sprite> NormalSprite;
    Platform::Ref<Platform::UI::Image> BossImage;
    Platform::Ref<Zumbrat::InstantSound> InstantSound_;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"Slider", &GamePlayView::Slider},
        Platform::Field{"BossHealth", &GamePlayView::BossHealth},
        Platform::Field{"TimeUpView", &GamePlayView::TimeUpView},
        Platform::Field{"Vignette", &GamePlayView::Vignette},
        Platform::Field{"NoThanksButton", &GamePlayView::NoThanksButton},
        Platform::Field{"AddTimeRewardButton", &GamePlayView::AddTimeRewardButton},
        Platform::Field{"LevelText", &GamePlayView::LevelText},
        Platform::Field{"CurrenCount", &GamePlayView::CurrenCount},
        Platform::Field{"TargetCount", &GamePlayView::TargetCount},
        Platform::Field{"TimerText", &GamePlayView::TimerText},
        Platform::Field{"CountItemsText", &GamePlayView::CountItemsText},
        Platform::Field{"BossHealthPercentsText", &GamePlayView::BossHealthPercentsText},
        Platform::Field{"MovingTextSpawner", &GamePlayView::MovingTextSpawner_},
        Platform::Field{"GameView", &GamePlayView::GameView},
        Platform::Field{"BossView", &GamePlayView::BossView},
        Platform::Field{"BossPrepare", &GamePlayView::BossPrepare},
        Platform::Field{"TutorMoveView", &GamePlayView::TutorMoveView},
        Platform::Field{"ShootButton", &GamePlayView::ShootButton},
        Platform::Field{"ShootButtonImage", &GamePlayView::ShootButtonImage},
        Platform::Field{"PressSprite", &GamePlayView::PressSprite},
        Platform::Field{"NormalSprite", &GamePlayView::NormalSprite},
        Platform::Field{"BossImage", &GamePlayView::BossImage},
        Platform::Field{"InstantSound", &GamePlayView::InstantSound_},
    };

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The HUD's "ReStart" clip: the boss panel pops in (a short scale from 1.15 back to 1).
    void PlayRestart();
    int Restarts() const { return _restarts; }

    // One floating gain.
    void SpawnPopupText(float aCount);
    // The experience bar back to 0.
    void ResetSlider();

    // True from a press of the shoot button until its release (or a reset).
    bool ShootClicked() const { return _shootClicked; }
    void ResetShootClicked() { _shootClicked = false; }
    // What a press of the shoot button does: hold, and raise OnShoot.
    void PressShootButton() { ShootPressed(); }

    // Switches a panel when the template has it.
    static void SetPanel(const Platform::Ref<Platform::GameObject>& aPanel, bool aActive) {
        if (aPanel) aPanel->SetActive(aActive);
    }
    static bool PanelActive(const Platform::Ref<Platform::GameObject>& aPanel) { return aPanel && aPanel->activeSelf(); }

private:
    void ShootPressed();
    void ShootReleased();

    int _restarts = 0;
    bool _shootClicked = false;
    bool _imageAdded = false;
    bool _handlersAdded = false;
};

} // namespace Zumbrat
