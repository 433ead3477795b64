// The wallet panel's flying coins: when the counter changes, when each coin lands and when the
// animation reports its end, and where a coin starts each flight.
#include "Platform/Core/Time.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/UiFactory.h"
#include "Scripts/UI/Views/WalletView/CoinsView.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Platform::UI::RectTransform;
using Platform::UI::UiFactory;

constexpr double kFrame = 1.0 / 64.0;
constexpr float kFrameF = 1.0f / 64.0f;

class CoinsViewTest : public TestSupport::StaticsFixture {
protected:
    // A counter with aCoins coins resting near the lower-left corner of the counter's rect (their
    // anchors there, not at the parent's pivot, so anchored, local and world positions all
    // differ) and the icon at the top right of the canvas.
    void Make(int aCoins) {
        canvas = UiFactory::CreateOverlayCanvas("Canvas");
        auto& root = canvas->rectTransform();
        icon = UiFactory::CreateRect("Icon", root, {{1.0f, 1.0f}, {1.0f, 1.0f}, {40.0f, 40.0f}, {-60.0f, -60.0f}});
        auto holder = UiFactory::CreateRect("Coins", root, {{0.5f, 0.5f}, {0.5f, 0.5f}, {100.0f, 100.0f}});
        view = holder->gameObject().AddComponent<Zumbrat::CoinsView>();
        view->Currency = Zumbrat::Currency::Coins;
        view->CurrencyIcon = icon;
        for (int i = 0; i < aCoins; ++i) {
            auto coin = UiFactory::CreateRect("Coin", *holder, {{0.0f, 0.0f}, {0.0f, 0.0f}, {30.0f, 30.0f}, {50.0f + i, 60.0f}});
            coin->gameObject().SetActive(false);
            view->Coins.push_back(coin);
        }
        Platform::PlayerLoop::RunFrame(kFrame); // Start reads the rest positions
    }

    // Runs frames until aDone holds; the time it first held, or -1.
    double RunUntil(const std::function<bool()>& aDone, double aLimit = 5.0) {
        const double start = Platform::Time::time();
        while (Platform::Time::time() - start < aLimit) {
            Platform::PlayerLoop::RunFrame(kFrame);
            if (aDone()) return Platform::Time::time() - start;
        }
        return -1.0;
    }

    Platform::Ref<Platform::UI::Canvas> canvas;
    Platform::Ref<RectTransform> icon;
    Platform::Ref<Zumbrat::CoinsView> view;
};

struct TimingCase {
    int coins;
    double completion;
};

class CoinsTimingTest : public CoinsViewTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(CoinsTimingTest, TheEndIsReportedAfterTheSumOfTheCoinsDelays) {
    Make(GetParam().coins);
    int completed = 0;
    view->OnCompleteAnimation.Add([&] { ++completed; });
    view->AddCurrencyAnimated(25);
    const double at = RunUntil([&] { return completed > 0; });
    EXPECT_NEAR(at, GetParam().completion, kFrameF + 1e-6);
    EXPECT_FLOAT_EQ(Zumbrat::CoinsView::CompletionDelay(GetParam().coins), static_cast<float>(GetParam().completion));
    // Raised once, then cleared.
    RunUntil([] { return false; }, 0.5);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(view->OnCompleteAnimation.IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Coins, CoinsTimingTest,
                         ::testing::Values(TimingCase{10, 2.3}, TimingCase{4, 0.35}, TimingCase{0, 0.05}));

TEST_F(CoinsViewTest, TenCoinsChangeTheCounterAtAFifthOfASecondAndTheLastLandsAtNineteenTwentieths) {
    Make(10);
    view->SetCount(100);
    view->AddCurrencyAnimated(25);
    EXPECT_EQ(view->CurrencyTextBox, "100");
    const double counted = RunUntil([&] { return view->CurrencyTextBox == "125"; });
    EXPECT_NEAR(counted, 0.2, kFrameF + 1e-6);
    const auto& last = view->Coins.back();
    EXPECT_TRUE(last->gameObject().activeSelf()) << "every coin flies";
    const double landed = RunUntil([&] { return !last->gameObject().activeSelf(); });
    EXPECT_NEAR(counted + landed, 0.95, kFrameF + 1e-6);
}

TEST_F(CoinsViewTest, ACoinFliesToTheIconAndStartsEachFlightFromTheAnchoredPositionItRestedAt) {
    Make(1);
    const auto& coin = view->Coins.front();
    ASSERT_EQ(view->StartPositions().size(), 1u);
    EXPECT_EQ(view->StartPositions().front(), Platform::Vector3(50.0f, 60.0f, 0.0f));
    view->AddCurrencyAnimated(1);
    // Half-way along a straight line at half time.
    const Platform::Vector3 from = coin->position();
    const Platform::Vector3 to = icon->position();
    RunUntil([] { return false; }, 0.25 - kFrameF / 2);
    const Platform::Vector3 mid = coin->position();
    EXPECT_NEAR(mid.x, (from.x + to.x) / 2.0f, 4.0f);
    EXPECT_NEAR(mid.y, (from.y + to.y) / 2.0f, 4.0f);
    RunUntil([&] { return !coin->gameObject().activeSelf(); });
    EXPECT_NEAR(coin->position().x, to.x, 0.01f);

    // The next flight starts where the coin rested, read back through its anchors.
    view->AddCurrencyAnimated(1);
    EXPECT_EQ(coin->anchoredPosition(), Platform::Vector2(50.0f, 60.0f));
    EXPECT_TRUE(coin->gameObject().activeSelf());
}

} // namespace
