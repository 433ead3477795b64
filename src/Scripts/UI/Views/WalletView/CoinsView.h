#pragma once
// CoinsView: the wallet panel's coins counter, which animates additions with flying coins.
// AddCurrencyAnimated(count):
//   - 0.2 s later the amount is added and the text rewritten;
//   - each coin i is put back at its start position, switched on and flown in a straight line
//     (linear ease, 0.5 s, after i x 0.05 s) to where the currency icon is at the call; when it
//     lands: a light haptic, the coin switched off and the coin sound;
//   - OnCompleteAnimation is raised once (then cleared) after 0.05 + 0.05 x n(n-1)/2 s for n
//     coins. That is the sum of the coins' delays, not the last landing: with 4 coins the
//     screen goes on at 0.35 s, before the last coin lands at 0.65 s, and with 10 it waits until
//     2.3 s though the last lands at 0.95 s; kept as designed.
// The start positions are the coins' anchored positions, read when the counter starts, and a coin
// is put back through its anchored position, so it returns to the same place whatever its
// anchors and its parent's pivot.
#include "Scripts/UI/Views/WalletView/BaseCurrencyView.h"

#include "Platform/Core/Ref.h"
#include "Platform/Math/Vector.h"
#include "Platform/Serialization/Field.h"
#include "Platform/Tween/Tween.h"
#include "Platform/UI/RectTransform.h"

#include <tuple>
#include <vector>

namespace Zumbrat {

class InstantSound;

class CoinsView : public BaseCurrencyView {
public:
    static constexpr float kAddDelay = 0.2f;
    static constexpr float kFlightSeconds = 0.5f;
    static constexpr float kCoinStagger = 0.05f;

    // Where the coins fly to.
    Platform::Ref<Platform::UI::RectTransform> CurrencyIcon;
    // The coins that fly, switched off at rest.
    std::vector<Platform::Ref<Platform::UI::RectTransform>> Coins;
    Platform::Ref<Zumbrat::InstantSound> InstantSound_;
    float ScaleTextTo = 1.75f; // not read

    static constexpr auto kFields = std::tuple{
        Platform::Field{"Currency", &CoinsView::Currency},
        Platform::Field{"CurrencyTextBox", &CoinsView::CurrencyLabel},
        Platform::Field{"CurrencyIcon", &CoinsView::CurrencyIcon},
        Platform::Field{"Coins", &CoinsView::Coins},
        Platform::Field{"InstantSound", &CoinsView::InstantSound_},
        Platform::Field{"ScaleTextTo", &CoinsView::ScaleTextTo},
    };

    // The seconds from an animated addition to its OnCompleteAnimation, for aCoins coins.
    static float CompletionDelay(int aCoins);

    // Reads the coins' start positions, then adds the object's entity to the engine.
    void Start() override;
    void AddCurrencyAnimated(int aCount) override;
    bool AnimatesAddition() const override { return true; }

    const std::vector<Platform::Vector3>& StartPositions() const { return _startPositions; }

private:
    void Land(Platform::UI::RectTransform& aCoin);

    std::vector<Platform::Vector3> _startPositions;
};

} // namespace Zumbrat
