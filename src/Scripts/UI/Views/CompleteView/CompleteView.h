#pragma once
// CompleteView: the level-complete screen. Its object comes from the template
// "UI/CompleteView/CompleteView"; until the template carries the screen's canvas controls, the
// view keeps the reward text and the two buttons' states as values and makes its roller (a
// linear swing over the dial [20 x2][40 x5][20 x2]) when it wakes.
#include "Scripts/UI/Views/CompleteView/RollerEnlarger.h"
#include "Scripts/UI/Views/ViewBase.h"

#include "Platform/Core/Ref.h"

#include <string>

namespace Zumbrat {

class CompleteView : public ViewBase {
public:
    std::string CoinsRewardText;
    bool NextLevelButtonActive = false;
    bool RewardCoinsRuttonInteractable = false;
    Platform::Ref<RollerEnlarger> Roller;

    void Awake() override;
    // The count as a plain integer.
    void SetCoins(int aCount) { CoinsRewardText = std::to_string(aCount); }
};

} // namespace Zumbrat
