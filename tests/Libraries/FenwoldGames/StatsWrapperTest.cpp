// The analytics event service: the queue before readiness, the order of the replay, the
// first-launch events and the readiness wait over the two adapters.
#include "ServicesFixture.h"

#include "Libraries/FenwoldGames/Stats/StatsWrapper.h"
#include "Platform/Prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

namespace {

using Ids = std::vector<std::string>;
using Zumbrat::StatsWrapper;
using Zumbrat::TrackId;

class StatsWrapperTest : public ServicesTest::ServicesFixture {};

// Follows the queue through a hold and a release: while the social SDK is held, events pile up in
// Pending and the sink stays empty, and one frame after the release they are sent in call order.
TEST_F(StatsWrapperTest, EventsTrackedBeforeTheSocialSdkCompletesReachTheSinkInOrderBeforeLaterOnes) {
    social->HoldCompletion();
    Create<StatsWrapper>();
    std::vector<StatsWrapper::Property> pairs{{"level", "4"}, {"score", "12"}};
    StatsWrapper::Track(TrackId::LevelStart, "level_id", 1);
    StatsWrapper::GameStarted();
    StatsWrapper::Track(TrackId::LevelComplete, pairs);
    // The queue keeps its own copy of the pairs.
    pairs[0].second = "changed";
    pairs.clear();
    RunFrames(5);
    EXPECT_FALSE(StatsWrapper::IsReady());
    EXPECT_TRUE(analytics->Sink().empty());
    // Three calls give four entries, because GameStarted also queues FirstLaunch when the stored
    // flag is missing or zero.
    EXPECT_EQ(StatsWrapper::Pending().size(), 4u);

    social->CompleteNow();
    EXPECT_TRUE(analytics->Sink().empty()); // the wait looks again on the next frame
    RunFrames(1);
    ASSERT_TRUE(StatsWrapper::IsReady());
    StatsWrapper::Track(TrackId::boss_start, "boss_id", 1);
    // An id is the event name, then a colon and the joined key and value for each pair: level with
    // 4 and score with 12 give level4 and score12. The last entry was tracked after the replay, so
    // it has to come behind the queued ones.
    EXPECT_EQ(
        analytics->Sink(),
        (Ids{"LevelStart:level_id1", "GameStarted", "FirstLaunch", "LevelComplete:level4:score12", "boss_start:boss_id1"}));
    EXPECT_TRUE(StatsWrapper::Pending().empty());
    // Read after the replay, so this holds whether the flag is written when the event is queued or
    // when it is sent.
    EXPECT_EQ(Platform::PlayerPrefs::GetInt(StatsWrapper::FirstLaunchKey, 0), 1);
}

// Sends the same event once through the queue and once directly. If the two paths formatted the
// value differently, the second id would not match or the log count would stay at 1.
TEST_F(StatsWrapperTest, ANameAndValueEventGivesTheSameDesignIdAndLogLineLiveAndReplayed) {
    social->HoldCompletion();
    Create<StatsWrapper>();
    StatsWrapper::Track(TrackId::LevelStart, "level_id", 3);
    social->CompleteNow();
    RunFrames(1);
    ASSERT_TRUE(StatsWrapper::IsReady());
    EXPECT_EQ(Count("Sent <b>LevelStart</b> (level_id=3)"), 1);
    StatsWrapper::Track(TrackId::LevelStart, "level_id", 3);
    EXPECT_EQ(analytics->Sink(), (Ids{"LevelStart:level_id3", "LevelStart:level_id3"}));
    EXPECT_EQ(Count("Sent <b>LevelStart</b> (level_id=3)"), 2);
}

// Covers the text form of each value type: a string goes through unchanged, true becomes True with
// a capital letter and 1.5f becomes 1.5. An event without a pair has its bare name as id, and its
// log line ends in a full stop instead of a pair in brackets.
TEST_F(StatsWrapperTest, ValuesAreSentAsTheirTextAndIdOnlyEventsKeepTheirOwnLine) {
    Create<StatsWrapper>();
    RunFrames(2);
    ASSERT_TRUE(StatsWrapper::IsReady());
    StatsWrapper::Track(TrackId::Tutorial, "status", "1_start_tap");
    StatsWrapper::Track(TrackId::ButtonUpgrade, "flag", true);
    StatsWrapper::Track(TrackId::BlobrinUpgrade, "size", 1.5f);
    StatsWrapper::Track(TrackId::AdView);
    EXPECT_EQ(analytics->Sink(),
              (Ids{"Tutorial:status1_start_tap", "ButtonUpgrade:flagTrue", "BlobrinUpgrade:size1.5", "AdView"}));
    EXPECT_GE(IndexOf("Sent <b>AdView</b>."), 0);
}

// (first_launch stored before, events sent)
struct FirstLaunchCase {
    // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    bool stored;
    // Must be 0 when stored is false, since the last check of the test treats a missing flag like
    // a zero one.
    int before;
    Ids events;
};

class FirstLaunchTest : public StatsWrapperTest, public ::testing::WithParamInterface<FirstLaunchCase> {};

TEST_P(FirstLaunchTest, GameStartedSendsFirstLaunchOnlyWhileTheFlagIsZero) {
    const FirstLaunchCase c = GetParam();
    // Written before the component exists, so the service meets the stored value no matter when it
    // first reads it.
    if (c.stored) Platform::PlayerPrefs::SetInt(StatsWrapper::FirstLaunchKey, c.before);
    Create<StatsWrapper>();
    RunFrames(2);
    StatsWrapper::GameStarted();
    EXPECT_EQ(analytics->Sink(), c.events);
    // A zero or missing flag ends as 1, while a value that was already set is left as it was.
    EXPECT_EQ(Platform::PlayerPrefs::GetInt(StatsWrapper::FirstLaunchKey, 0), c.before == 0 ? 1 : c.before);
}

INSTANTIATE_TEST_SUITE_P(Stores, FirstLaunchTest,
                         ::testing::Values(FirstLaunchCase{"FreshStore", false, 0, {"GameStarted", "FirstLaunch"}},
                                           FirstLaunchCase{"StoredZero", true, 0, {"GameStarted", "FirstLaunch"}},
                                           FirstLaunchCase{"AlreadyLaunched", true, 1, {"GameStarted"}}),
                         [](const auto& aInfo) { return std::string(aInfo.param.name); });

TEST_F(StatsWrapperTest, TheWaitChecksTheSocialAdapterFirstAndAnSdkThatNeverCompletesKeepsEverythingQueued) {
    social->NeverComplete();
    Create<StatsWrapper>();
    const auto* analyticsAdapter = StatsWrapper::GetAdapter(Zumbrat::AdapterId::GameAnalytics);
    ASSERT_NE(analyticsAdapter, nullptr);
    // The analytics side is ready at once, which leaves the social adapter as the one that holds
    // the service back.
    EXPECT_TRUE(analyticsAdapter->IsReady());
    ASSERT_NE(StatsWrapper::GetAdapter(Zumbrat::AdapterId::Facebook), nullptr);
    // An id without an adapter gives null, so a caller has to check the pointer before using it.
    EXPECT_EQ(StatsWrapper::GetAdapter(Zumbrat::AdapterId::Firebase), nullptr);
    // This tracks the id directly and does not go through the GameStarted method, so no
    // FirstLaunch is added and seven calls leave seven entries.
    for (int i = 0; i < 7; ++i) StatsWrapper::Track(TrackId::GameStarted);
    RunFrames(1000);
    EXPECT_FALSE(StatsWrapper::IsReady());
    EXPECT_TRUE(analytics->Sink().empty());
    EXPECT_EQ(StatsWrapper::Pending().size(), 7u);
}

TEST_F(StatsWrapperTest, ByDefaultTheServiceIsReadyOneFrameAfterCreationAndLogsTheSocialStart) {
    // The SDK still completes, but reports failure. Readiness depends on completion and not on
    // success.
    social->SetInitializesSuccessfully(false);
    int readyEvents = 0;
    const auto stats = Create<StatsWrapper>();
    // Subscribed before the first frame runs, because the event is raised during that frame.
    stats->EventReady.Add([&] { ++readyEvents; });
    EXPECT_FALSE(StatsWrapper::IsReady());
    RunFrames(1);
    // Ready although the SDK says it did not initialise.
    EXPECT_TRUE(StatsWrapper::IsReady());
    EXPECT_EQ(readyEvents, 1);
    EXPECT_EQ(social->InitCalls(), 1);
    EXPECT_GE(IndexOf("IsLoggedIn='False' IsInitialized='False', AppID='stub'"), 0);
    RunFrames(5);
    // Five more frames leave the count at 1: readiness is announced once, not on each frame.
    EXPECT_EQ(readyEvents, 1);
}

TEST_F(StatsWrapperTest, ADestroyedComponentReadsAsNoneWhileTheServiceKeepsWorking) {
    const auto stats = Create<StatsWrapper>();
    RunFrames(1);
    ASSERT_TRUE(StatsWrapper::Current());
    // Destroys within the call, so Current can be checked on the next line without running a
    // frame.
    Platform::Object::DestroyImmediate(stats->gameObject());
    EXPECT_FALSE(StatsWrapper::Current());
    // The ready state outlives the component, so this event goes straight to the sink and is not
    // queued.
    StatsWrapper::Track(TrackId::GameStarted);
    EXPECT_EQ(analytics->Sink(), (Ids{"GameStarted"}));
}

TEST_F(StatsWrapperTest, UserPropertiesAndSpendingAreNotQueued) {
    social->HoldCompletion();
    Create<StatsWrapper>();
    // The analytics adapter is ready at once, so the property reaches it even before the service is.
    StatsWrapper::SetUserProperty("2", "blue");
    // Spending is logged at once, even though the service is still waiting for the social SDK.
    StatsWrapper::Spent("hat", 3, "coins");
    // Property 2 lands at index 1, as the list counts from zero.
    EXPECT_EQ(analytics->Dimensions()[1], "blue");
    EXPECT_GE(IndexOf("SetUserProperty: `2`=`blue`"), 0);
    EXPECT_GE(IndexOf("Spent: 3 (coins) on <b>hat</b>."), 0);
    EXPECT_TRUE(StatsWrapper::Pending().empty());
}

} // namespace
