#pragma once
// CompleteView: the level-complete screen. Its object comes from the template
// "UI/CompleteView/CompleteView", which gives it its canvas controls: the reward label, the roller
// (dial, needle and readout), the rewarded button, the next button and the opening sound. The view
// keeps the reward text and the two buttons' states as values and shows them on those controls;
// a click on the next button, while it is shown, raises OnNextClicked. A view made without the
// template makes its roller (a linear swing over the dial [20 x2][40 x5][20 x2]) when it wakes.
#include "Scripts/UI/Views/CompleteView/RollerEnlarger.h"
#include "Scripts/UI/Views/ViewBase.h"

#include "Platform/Core/Ref.h"
#include "Platform/Events/Event.h"
#include "Platform/Serialization/Field.h"

#include <string>
#include <tuple>

namespace Platform::UI {
class Button;
class Label;
} // namespace Platform::UI

namespace Zumbrat {

class InstantSound;

class CompleteView : public ViewBase {
public:
    // A click on the shown next button.
    Platform::Event<> OnNextClicked;

    std::string CoinsRewardText;
    bool NextLevelButtonActive = false;
    bool RewardCoinsRuttonInteractable = false;
    Platform::Ref<RollerEnlarger> Roller;

    // The canvas controls (from the template).
    Platform::Ref<Platform::UI::Button> NextLevelControl;
    Platform::Ref<Platform::UI::Button> RewardControl;
    Platform::Ref<Platform::UI::Label> CoinsRewardLabel;
    Platform::Ref<Platform::UI::Label> CoinsDoubleRewardText;
    Platform::Ref<Zumbrat::InstantSound> InstantSound_;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"NextLevelButton", &CompleteView::NextLevelControl},
        Platform::Field{"RewardCoinsRutton", &CompleteView::RewardControl},
        Platform::Field{"CoinsRewardText", &CompleteView::CoinsRewardLabel},
        Platform::Field{"CoinsDoubleRewardText", &CompleteView::CoinsDoubleRewardText},
        Platform::Field{"Roller", &CompleteView::Roller},
        Platform::Field{"InstantSound", &CompleteView::InstantSound_},
    };

    void Awake() override;
    void OnDestroy() override;
    // The base show, then the opening sound (clip 0).
    void Show() override;

    // The count as a plain integer.
    void SetCoins(int aCount);
    void SetNextLevelButtonActive(bool aActive);
    void SetRewardCoinsRuttonInteractable(bool aInteractable);

private:
    void NextClicked();

    bool _listening = false;
};

} // namespace Zumbrat
