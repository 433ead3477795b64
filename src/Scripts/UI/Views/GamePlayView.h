#pragma once
// The gameplay HUD: the game panel (size level, experience bar, timer, floating texts, move
// hint), the time-up offer, the boss-prepare and boss panels, and the failure vignette. Panels
// that the template leaves out are skipped. When the object is created the game, boss-prepare
// and boss panels are switched off; the play state switches the game panel on.
#include "Platform/Core/Ref.h"
#include "Platform/Events/Event.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Serialization/Field.h"
#include "Scripts/UI/Views/ViewBase.h"

#include <tuple>

namespace Zumbrat {

class InstantSound;

class GamePlayView : public ViewBase {
public:
    // Raised on each press of the shoot button.
    Platform::Event<> OnShoot;

    Platform::Ref<Platform::GameObject> TimeUpView;
    Platform::Ref<Platform::GameObject> Vignette;
    Platform::Ref<Platform::GameObject> GameView;
    Platform::Ref<Platform::GameObject> BossView;
    Platform::Ref<Platform::GameObject> BossPrepare;
    Platform::Ref<Platform::GameObject> TutorMoveView;
    Platform::Ref<Zumbrat::InstantSound> InstantSound_;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"TimeUpView", &GamePlayView::TimeUpView},
        Platform::Field{"Vignette", &GamePlayView::Vignette},
        Platform::Field{"GameView", &GamePlayView::GameView},
        Platform::Field{"BossView", &GamePlayView::BossView},
        Platform::Field{"BossPrepare", &GamePlayView::BossPrepare},
        Platform::Field{"TutorMoveView", &GamePlayView::TutorMoveView},
        Platform::Field{"InstantSound", &GamePlayView::InstantSound_},
    };

    void Awake() override;

    // Switches a panel when the template has it.
    static void SetPanel(const Platform::Ref<Platform::GameObject>& aPanel, bool aActive) {
        if (aPanel) aPanel->SetActive(aActive);
    }
    static bool PanelActive(const Platform::Ref<Platform::GameObject>& aPanel) { return aPanel && aPanel->activeSelf(); }
};

} // namespace Zumbrat
