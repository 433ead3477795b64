// The ad layer: the set-up, the inert units the screens rely on, the placements and the
// retry waits.
#include "ServicesFixture.h"

#include "Libraries/FenwoldGames/Ad/AdRetry.h"
#include "Libraries/FenwoldGames/Ad/AdWrapper.h"
#include "Platform/Resources/AssetRoot.h"
#include "Scripts/Ad/InterPlace.h"
#include "Scripts/Ad/RewardPlace.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using Zumbrat::AdWrapper;

// The ad units are observed mainly through their log lines, which the fixture collects. The
// wrapper's set-up runs inside Create, or at activation when the object starts inactive, so
// whatever has to influence it must be in place before that.
class AdWrapperTest : public ServicesTest::ServicesFixture {
protected:
    // The verbose lines of the ad senders, in order, as "sender message".
    std::vector<std::string> AdLines() const {
        std::vector<std::string> lines;
        for (const std::string& message : AllMessages()) {
            // Messages are walked in log order, so the result shows the order in which the units
            // acted. Lines with other texts are dropped: "Show." with its full stop does not match
            // "Show on `LobbyEpic`.".
            for (const char* sender : {"[AdInterstitial]", "[AdRewarded]", "[AdBanner]"}) {
                if (message.find(sender) == std::string::npos) continue;
                for (const char* text : {"Initialized.", "Request, isForce: True", "Show."}) {
                    if (message.find(text) != std::string::npos) lines.push_back(std::string(sender) + " " + text);
                }
            }
        }
        return lines;
    }
};

TEST_F(AdWrapperTest, TheSetUpTakesTheDelaySettingsMakesTheUnitsAndShowsTheBanner) {
    EXPECT_EQ(AdWrapper::Rewarded(), nullptr);
    EXPECT_EQ(AdWrapper::Banner(), nullptr);
    EXPECT_EQ(AdWrapper::Interstitial(), nullptr);
    int ready = 0;
    // The handler is added ahead of Create because the event is raised during the set-up; a later
    // subscriber would miss it.
    AdWrapper::EventReady().Add([&] { ++ready; });
    Create<AdWrapper>();
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(AdWrapper::IsReady());
    EXPECT_FALSE(AdWrapper::IsUseDelayBetweenInterstitials());
    EXPECT_EQ(AdWrapper::DelayBetweenInterstitials(), 25.0f);
    // The list also shows what is absent: the rewarded unit requests an ad during the set-up,
    // while the interstitial one only initialises.
    EXPECT_EQ(
        AdLines(),
        (std::vector<std::string>{"[AdInterstitial] Initialized.", "[AdRewarded] Initialized.",
                                  "[AdRewarded] Request, isForce: True", "[AdBanner] Initialized.", "[AdBanner] Show."}));
    // The keys shipped in the asset are empty.
    ASSERT_TRUE(AdWrapper::Settings());
    EXPECT_EQ(AdWrapper::Settings()->sdkKey, "");
}

TEST_F(AdWrapperTest, AHiddenBannerWritesNoShowLine) {
    const auto object = Platform::GameObject::Create("Ads");
    // While the object is inactive the added component does not run its set-up, which leaves room
    // to set hideBanner before it is read. Adding it to an active object would show the banner
    // first.
    object->SetActive(false);
    const auto wrapper = object->AddComponent<AdWrapper>();
    wrapper->hideBanner = true;
    object->SetActive(true);
    // Hiding suppresses the first show, not the unit itself, so callers can still reach the
    // banner.
    ASSERT_TRUE(AdWrapper::Banner());
    EXPECT_EQ(Count("Show."), 0);
    AdWrapper::Banner()->Hide();
    EXPECT_EQ(Count("Hide."), 1);
}

TEST_F(AdWrapperTest, WithoutTheSettingsAssetTheDefaultsHoldAndTheUnitsStillExist) {
    // An assets folder without the asset (as in a build that lacks it).
    const TestSupport::TempDir noAssets{"stubwerk-no-assets"};
    // The override has to come before Create, since the settings are loaded during the set-up.
    Platform::AssetRoot::SetOverride(noAssets.path());
    Create<AdWrapper>();
    EXPECT_FALSE(AdWrapper::Settings());
    EXPECT_FALSE(AdWrapper::IsUseDelayBetweenInterstitials());
    // This is the same number as with the asset, so the empty Settings above is what proves that
    // the default is in use.
    EXPECT_EQ(AdWrapper::DelayBetweenInterstitials(), 25.0f);
    ASSERT_NE(AdWrapper::Rewarded(), nullptr);
    EXPECT_FALSE(AdWrapper::Rewarded()->IsReady());
    EXPECT_NE(AdWrapper::Interstitial(), nullptr);
    EXPECT_NE(AdWrapper::Banner(), nullptr);
}

TEST_F(AdWrapperTest, TheRewardedUnitIsNeverReadyRunsNoCallbackAndOnlyLogsItsShows) {
    Create<AdWrapper>();
    Zumbrat::AdRewarded* rewarded = AdWrapper::Rewarded();
    ASSERT_NE(rewarded, nullptr);
    EXPECT_EQ(AdWrapper::Rewarded(), rewarded); // the same unit for the whole run
    int readyRuns = 0;
    int successRuns = 0;
    rewarded->OnReady([&] { ++readyRuns; }).OnSuccess([&] { ++successRuns; });
    // A later registration replaces the earlier one.
    int laterReady = 0;
    // Only the ready callback is replaced; the success callback from the chained call stays
    // registered.
    rewarded->OnReady([&] { ++laterReady; });
    rewarded->Show();
    rewarded->Show(Zumbrat::RewardPlace::LobbyEpic);
    // Many frames pass so that a delayed answer to either show would have time to arrive.
    RunFrames(600);
    EXPECT_FALSE(rewarded->IsReady());
    EXPECT_FALSE(rewarded->IsGotReward());
    // The counters only go up, so a sum of zero means that none of the three callbacks ran.
    EXPECT_EQ(readyRuns + successRuns + laterReady, 0);
    // Showing does not use up the registrations; they stay until ClearCallbacks.
    EXPECT_TRUE(rewarded->HasReadyCallback());
    EXPECT_GE(IndexOf("Show on `Unnamed`."), 0);
    EXPECT_GE(IndexOf("Show on `LobbyEpic`."), 0);
    rewarded->ClearCallbacks();
    EXPECT_FALSE(rewarded->HasReadyCallback());
    EXPECT_FALSE(rewarded->HasSuccessCallback());

    Zumbrat::AdInterstitial* interstitial = AdWrapper::Interstitial();
    EXPECT_FALSE(interstitial->IsReady());
    // With no interstitial shown yet the time reads -1, which cannot be mistaken for a show at
    // time zero.
    EXPECT_EQ(interstitial->LastInterstitialTime(), -1.0f);
    interstitial->Show(Zumbrat::InterPlace::LevelFail);
    EXPECT_GE(IndexOf("Show on `LevelFail` place."), 0);
}

TEST_F(AdWrapperTest, PauseIsRaisedAndLogged) {
    const auto wrapper = Create<AdWrapper>();
    std::vector<bool> seen;
    wrapper->EventPause.Add([&](bool aPaused) { seen.push_back(aPaused); });
    // The static call reaches the current wrapper and the next line calls the same wrapper
    // directly; both have to raise the event with their own value.
    AdWrapper::ApplicationPaused(true);
    wrapper->OnApplicationPause(false);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_GE(IndexOf("Application Pause: True"), 0);
    EXPECT_GE(IndexOf("Application Pause: False"), 0);
}

TEST_F(AdWrapperTest, BeforeTheSetUpTheLayerWarnsThatItIsNotReady) {
    // Reading the state is itself what writes the warning, so this line must come before the log
    // is searched.
    EXPECT_FALSE(AdWrapper::IsReady());
    EXPECT_GE(IndexOf("Not ready yet!"), 0);
}

TEST(AdPlacementsTest, PlacementTextsAndRetryWaits) {
    EXPECT_EQ(Zumbrat::RewardPlaceTo::String(Zumbrat::RewardPlace::LobbyEpic), "reward_lobby_epic");
    // Values cast from numbers that have no text, above or below the range, give an empty text.
    EXPECT_EQ(Zumbrat::RewardPlaceTo::String(static_cast<Zumbrat::RewardPlace>(5)), "");
    EXPECT_EQ(Zumbrat::RewardPlaceTo::String(static_cast<Zumbrat::RewardPlace>(-1)), "");
    EXPECT_EQ(Zumbrat::InterPlaceTo::String(Zumbrat::InterPlace::LevelRestart), "inter_level_restart");
    EXPECT_EQ(Zumbrat::InterPlaceTo::String(static_cast<Zumbrat::InterPlace>(3)), "");
    std::vector<float> waits;
    // Attempts count from 1 and the wait is two to that power: attempt 6 gives 64, and attempt 7
    // would give 128 but is held at 64.
    for (int attempt = 1; attempt <= 7; ++attempt) waits.push_back(Zumbrat::AdRetryDelay(attempt));
    EXPECT_EQ(waits, (std::vector<float>{2, 4, 8, 16, 32, 64, 64}));
}

} // namespace
