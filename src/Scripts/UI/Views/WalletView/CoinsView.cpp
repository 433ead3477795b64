/*
 * Plays an addition to the coins counter as separate timed tweens started in one call: the delayed
 * change of the amount, a flight per coin and the completion call. None waits for another, so
 * their order comes from their delays alone. Start must have recorded the coins' positions for the
 * flights to begin there.
 */
#include "Scripts/UI/Views/WalletView/CoinsView.h"

#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Core/KivEntity.h"
#include "Platform/Core/WeakRef.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Tween/Ease.h"
#include "Platform/Tween/Tweens.h"
#include "Scripts/Components/Feedback/HapticModule.h"
#include "Scripts/Components/Feedback/InstantSound.h"
#include "Scripts/Data/SaturatingInt.h"

namespace Zumbrat {

namespace {
constexpr int kLightImpact = 4;
}

float CoinsView::CompletionDelay(int aCoins) {
    const float n = static_cast<float>(aCoins);
    // Zero or one coin makes the product zero and leaves 0.05 s; three coins give 0.05 + 0.05 x 3
    // = 0.2 s.
    return kCoinStagger + kCoinStagger * n * (n - 1.0f) / 2.0f;
}

void CoinsView::Start() {
    _startPositions.clear();
    for (const auto& coin : Coins) {
        // An empty entry still gets a position, so that an index means the same coin in both
        // lists.
        const Platform::Vector2 anchored = coin ? coin->anchoredPosition() : Platform::Vector2(0.0f);
        _startPositions.emplace_back(anchored.x, anchored.y, 0.0f);
    }
    if (const auto entity = GetComponent<Hivekit::Core::KivEntity>()) Hivekit::Core::KivEngine::AddEntity(entity);
}

void CoinsView::AddCurrencyAnimated(int aCount) {
    const Platform::WeakRef<CoinsView> self(Platform::RefTo(this));
    Platform::Tweens::DelayedCall(kAddDelay, [self, aCount] {
        if (const auto view = self.Lock()) {
            // Added to the amount held when the delay ends, so changes made meanwhile are kept:
            // from 10, adding 5 and at once spending 3 shows 7, then 12.
            view->_count = SaturatingInt::Add(view->_count, aCount);
            view->RewriteText();
        }
    }).SetLink(Platform::RefTo(gameObject()));

    const Platform::Vector3 target = CurrencyIcon ? CurrencyIcon->position() : Platform::Vector3(0.0f);
    for (std::size_t i = 0; i < Coins.size(); ++i) {
        const auto& coin = Coins[i];
        if (!coin) continue;
        // Before Start has run there is no recorded position, and the coin flies from where it is.
        if (i < _startPositions.size()) coin->setAnchoredPosition3D(_startPositions[i]);
        coin->gameObject().SetActive(true);
        const Platform::WeakRef<Platform::UI::RectTransform> weakCoin(coin);
        Platform::Tweens::To<Platform::Vector3>(
            [weakCoin] {
                const auto c = weakCoin.Lock();
                return c ? c->position() : Platform::Vector3(0.0f);
            },
            [weakCoin](Platform::Vector3 aPosition) {
                if (const auto c = weakCoin.Lock()) c->setPosition(aPosition);
            },
            target, kFlightSeconds)
            .SetDelay(static_cast<float>(i) * kCoinStagger)
            .SetEase(Platform::Ease::Linear)
            .SetLink(Platform::RefTo(coin->gameObject()))
            .OnComplete([self, weakCoin] {
                const auto view = self.Lock();
                const auto c = weakCoin.Lock();
                if (view && c) view->Land(*c);
            });
    }

    // The size counts empty entries too, though they fly no coin.
    Platform::Tweens::DelayedCall(CompletionDelay(static_cast<int>(Coins.size())), [self] {
        if (const auto view = self.Lock()) view->CompleteAnimation();
    }).SetLink(Platform::RefTo(gameObject()));
}

void CoinsView::Land(Platform::UI::RectTransform& aCoin) {
    HapticModule::PlayPreset(kLightImpact);
    aCoin.gameObject().SetActive(false);
    if (InstantSound_) InstantSound_->PlayAt(0);
}

} // namespace Zumbrat
