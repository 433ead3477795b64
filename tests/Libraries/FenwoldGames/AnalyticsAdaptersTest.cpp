// The analytics adapters: the design-id format, custom dimensions, the tracking-authorisation
// path on iOS and the session numbers.
#include "ServicesFixture.h"

#include "Libraries/FenwoldGames/Stats/Adapters/FacebookAdapter.h"
#include "Libraries/FenwoldGames/Stats/Adapters/GameAnalyticsAdapter.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Zumbrat::GameAnalyticsAdapter;
using Zumbrat::TrackProperty;

// The fixture's analytics object records what an adapter passes on: design ids in Sink, user
// properties in Dimensions. Its social object lets a test decide when the start of that SDK
// completes.
class AnalyticsAdaptersTest : public ServicesTest::ServicesFixture {};

// (event, parameters or none for the id-only form, design id)
struct DesignIdCase {
    const char* id;
    // No value and an empty list are different cases: the first calls Track with the id alone, the
    // second passes a list of no pairs.
    std::optional<std::vector<TrackProperty>> properties;
    const char* designId;
};

TEST_F(AnalyticsAdaptersTest, DesignIdsAreTheEventNameThenEachKeyAndValueAfterAColon) {
    // A key and its value are joined with nothing between them, and the pairs are joined with
    // colons, so two pairs give "LevelComplete" + ":level4" + ":score12". The colon after the name
    // belongs to the list form, which is why an empty list still ends in one.
    const std::vector<DesignIdCase> cases{
        {"GameStarted", std::nullopt, "GameStarted"},
        {"LevelStart", std::vector<TrackProperty>{{"level_id", "3"}}, "LevelStart:level_id3"},
        {"Tutorial", std::vector<TrackProperty>{{"status", "1_start_tap"}}, "Tutorial:status1_start_tap"},
        {"LevelComplete", std::vector<TrackProperty>{{"level", "4"}, {"score", "12"}}, "LevelComplete:level4:score12"},
        {"LevelStart", std::vector<TrackProperty>{}, "LevelStart:"},
        // Nothing is escaped.
        {"boss_start", std::vector<TrackProperty>{{"a:b", "c:d"}}, "boss_start:a:bc:d"},
    };
    GameAnalyticsAdapter adapter;
    adapter.Initialize();
    ASSERT_TRUE(adapter.IsReady());
    std::vector<std::string> expected;
    for (const DesignIdCase& c : cases) {
        if (c.properties) {
            adapter.Track(c.id, std::span<const TrackProperty>(*c.properties));
        } else {
            adapter.Track(c.id);
        }
        expected.push_back(c.designId);
    }
    // The name-and-value form is the one-pair form.
    adapter.Track("LevelStart", "level_id", "3");
    expected.push_back("LevelStart:level_id3");
    // Comparing the whole sink at the end checks the order of the events too, and that no call
    // sent more than one.
    EXPECT_EQ(analytics->Sink(), expected);
    EXPECT_EQ(analytics->InitializeCalls(), 1);
}

TEST_F(AnalyticsAdaptersTest, NothingIsSentOrSetBeforeTheAdapterIsReady) {
    GameAnalyticsAdapter adapter;
    // Initialize is left out on purpose, so these calls meet an adapter that is not ready and must
    // drop out quietly.
    adapter.Track("GameStarted");
    adapter.Track("LevelStart", "level_id", "1");
    adapter.SetUserProperty("1", "x");
    EXPECT_TRUE(analytics->Sink().empty());
    EXPECT_FALSE(analytics->Dimensions()[0].has_value());
}

TEST_F(AnalyticsAdaptersTest, UserPropertiesOneToThreeAreCustomDimensionsAndOtherKeysWarn) {
    GameAnalyticsAdapter adapter;
    adapter.Initialize();
    // Key "1" fills slot 0, "2" slot 1 and "3" slot 2. Key "4" has no slot and accounts for the
    // single warning expected below.
    for (const char* key : {"1", "2", "3", "4"}) adapter.SetUserProperty(key, std::string("v") + key);
    EXPECT_EQ(analytics->Dimensions()[0], "v1");
    EXPECT_EQ(analytics->Dimensions()[1], "v2");
    EXPECT_EQ(analytics->Dimensions()[2], "v3");
    const auto warnings = Messages(Platform::LogType::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Dimension `4` not available!"), std::string::npos);
}

// (answer, its log line)
struct AnswerCase {
    Zumbrat::TrackingAuthorization answer;
    const char* log;
};

TEST_F(AnalyticsAdaptersTest, OnIosTheAdapterIsReadyOnlyWhenTheAuthorisationAnswerComes) {
    Zumbrat::ServiceSdks::SetIsIos(true);
    // The loop goes through refusals as well as consent, because any of these answers makes the
    // adapter ready; what matters is that an answer came.
    for (const AnswerCase c : {AnswerCase{Zumbrat::TrackingAuthorization::NotDetermined, "ATT Not Determined."},
                               AnswerCase{Zumbrat::TrackingAuthorization::Restricted, "ATT Restricted."},
                               AnswerCase{Zumbrat::TrackingAuthorization::Denied, "ATT Denied."},
                               AnswerCase{Zumbrat::TrackingAuthorization::Authorized, "ATT Authorized."}}) {
        SCOPED_TRACE(c.log);
        // The answer is set before the adapter starts, and a new adapter is made in each pass so
        // that readiness begins at false again.
        analytics->SetAuthorizationAnswer(c.answer);
        GameAnalyticsAdapter adapter;
        adapter.Initialize();
        EXPECT_FALSE(adapter.IsReady());
        // Nothing may be logged inside Initialize itself; the answer arrives with the next frame.
        // The log is kept across passes, but each answer has its own text, so the counts do not
        // mix.
        EXPECT_EQ(Count(c.log), 0);
        RunFrames(1);
        EXPECT_TRUE(adapter.IsReady());
        EXPECT_EQ(Count(c.log), 1);
    }
}

TEST_F(AnalyticsAdaptersTest, SessionIdsAreANewNumberFrom1000To9998OnEveryRead) {
    GameAnalyticsAdapter analyticsAdapter;
    const auto social = std::make_shared<Zumbrat::FacebookAdapter>();
    // The starting values lie outside the expected range on the wrong side, so the first id read
    // replaces both.
    std::int64_t low = 10000;
    std::int64_t high = 0;
    int changes = 0;
    std::int64_t last = analyticsAdapter.SessionId();
    for (int i = 0; i < 10000; ++i) {
        // The two adapters take turns, so each comparison with the last id is between one adapter
        // and the other.
        const std::int64_t id = i % 2 ? analyticsAdapter.SessionId() : social->SessionId();
        low = std::min(low, id);
        high = std::max(high, id);
        changes += id != last;
        last = id;
    }
    EXPECT_GE(low, 1000);
    EXPECT_LE(high, 9998);
    // Among 8999 possible numbers two neighbours are equal about once in 9000 reads, so this limit
    // leaves plenty of room for chance while still catching an id that is kept.
    EXPECT_GT(changes, 9000);
    EXPECT_EQ(analyticsAdapter.DeviceId(), "<Undefined>");
}

TEST_F(AnalyticsAdaptersTest, TheSocialAdapterIsReadyWhenItsSdkCompletesAndLogsTheShowGameCallback) {
    // Holding the completion must come before Initialize, or the start could finish by itself
    // during the frames that follow.
    social->HoldCompletion();
    social->SetAppId("app-7");
    const auto adapter = std::make_shared<Zumbrat::FacebookAdapter>();
    adapter->Initialize();
    RunFrames(3);
    EXPECT_FALSE(adapter->IsReady());
    social->CompleteNow();
    // Readiness follows directly from the completion, with no frame in between.
    EXPECT_TRUE(adapter->IsReady());
    EXPECT_GE(IndexOf("IsLoggedIn='False' IsInitialized='True', AppID='app-7'"), 0);
    social->SimulateShowGame(true);
    EXPECT_GE(IndexOf("Success HideGameHandler, isGameShown: True"), 0);
    // One completion per start.
    social->CompleteNow();
    EXPECT_EQ(Count("IsLoggedIn="), 1);
}

} // namespace
