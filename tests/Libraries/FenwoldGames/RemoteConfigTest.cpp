// Remote configuration: where a value comes from, the split forms, A/B decisions and the relay
// of the service's update notification.
#include "ServicesFixture.h"

#include "Libraries/FenwoldGames/Ab/RemoteConfig.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Zumbrat::RemoteConfig;

// The keys of these tests.
enum class Key { Plain, Test, Missing };
// These names must match the item names given in SetUp. "Missing" has no item there, which is what
// the test of missing items relies on.
constexpr std::string_view NameOf(Key aKey) {
    switch (aKey) {
    case Key::Plain: return "Plain";
    case Key::Test: return "Test";
    case Key::Missing: return "Missing";
    }
    return {};
}

class Variant : public Zumbrat::Decision {};

class RemoteConfigTest : public ServicesTest::ServicesFixture {
protected:
    void SetUp() override {
        // The base set-up goes first because the RemoteConfig listens to the analytics service
        // that the fixture provides.
        ServicesFixture::SetUp();
        config = Create<RemoteConfig>();
        RemoteConfig::ConfigItem plain;
        plain.kind = RemoteConfig::Kind::Config;
        plain.name = "Plain";
        plain.defaultValue = "scene";
        RemoteConfig::ConfigItem test;
        test.kind = RemoteConfig::Kind::ABTest;
        test.name = "Test";
        test.defaultValue = "a";
        // The variants sit on the config's own object, so destroying that object takes them along.
        a = config->gameObject().AddComponent<Variant>();
        b = config->gameObject().AddComponent<Variant>();
        test.decisions = {{"a", a}, {"b", b}};
        // The order counts: one test changes the A/B item through configs[1].
        config->configs = {plain, test};
    }

    Platform::Ref<RemoteConfig> config;
    Platform::Ref<Zumbrat::Decision> a;
    Platform::Ref<Zumbrat::Decision> b;
};

// (SDK ready, server has the key, debug key set, plain value, selected variant key)
struct PrecedenceCase {
    bool ready;
    bool serverHasKey;
    bool debugKey;
    const char* plain;
    const char* selected;
};

TEST_F(RemoteConfigTest, PlainValuesPreferTheRemoteValueOnceReadyAndTestsPreferTheDebugKey) {
    // The eight rows are all combinations of the three flags. A plain value comes from the server
    // once the SDK is ready and otherwise from its default, with the debug key used only before
    // readiness: ready without a server value but with a debug key still gives "scene". A test
    // takes the debug key first, then the server's key if ready, then its default "a".
    const PrecedenceCase cases[] = {
        {false, false, false, "scene", "a"}, {false, true, false, "scene", "a"}, {false, false, true, "debug", "b"},
        {false, true, true, "debug", "b"},   {true, false, false, "scene", "a"}, {true, true, false, "remote", "b"},
        {true, false, true, "scene", "b"},   {true, true, true, "remote", "b"},
    };
    for (const PrecedenceCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "ready " << c.ready << ", server " << c.serverHasKey << ", debug "
                                          << c.debugKey);
        // Debug keys outlive a single pass, so those of the previous row are cleared first.
        RemoteConfig::ClearDebugKeys();
        Zumbrat::LocalAnalyticsSdk::RemoteMap remote;
        if (c.serverHasKey) remote = {{"Plain", "remote"}, {"Test", "b"}};
        // The map is set even when empty, which replaces the values left by the previous row.
        analytics->SetRemote(remote);
        analytics->SetReady(c.ready);
        if (c.debugKey) {
            RemoteConfig::SetDebugKey(Key::Plain, "debug");
            RemoteConfig::SetDebugKey(Key::Test, "b");
        }
        EXPECT_EQ(RemoteConfig::GetConfig(Key::Plain), c.plain);
        EXPECT_EQ(RemoteConfig::GetKey(Key::Test), c.selected);
        EXPECT_EQ(RemoteConfig::GetDecision(Key::Test), std::string(c.selected) == "a" ? a : b);
    }
    EXPECT_GE(IndexOf("Set debug key `b` for `Test` test."), 0);
    EXPECT_GE(IndexOf("Select decision `b` by debug key."), 0);
    EXPECT_GE(IndexOf("Select decision `a`."), 0);
}

// (value, the [1, 20] array after the split, warns)
struct SplitCase {
    const char* value;
    // The array starts as {1, 20}, so a 1 in the first place or a 20 in the second can mean that
    // the slot was left alone.
    std::array<int, 2> result;
    bool warns;
};

TEST_F(RemoteConfigTest, TheIntegerSplitFillsOnlyWithTheRightPieceCountAndKeepsPiecesThatDoNotRead) {
    // The piece count is checked first: "5" and the empty text are one piece and "1/2/3" is three,
    // so all of them warn and change nothing. With two pieces each slot is filled separately. In
    // "99999999999/1" the first number does not fit an int and its slot keeps 1, while the second
    // becomes 1. Spaces around a piece and a leading plus are accepted.
    const SplitCase cases[] = {
        {"0/30", {0, 30}, false},         {"1/x", {1, 20}, false},   {"5", {1, 20}, true},
        {"1/2/3", {1, 20}, true},         {"1/", {1, 20}, false},    {" 7 /+8", {7, 8}, false},
        {"99999999999/1", {1, 1}, false}, {"-3/-0", {-3, 0}, false}, {"", {1, 20}, true},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.value);
        // The debug key can supply the plain value here because nothing in this test makes the SDK
        // ready.
        RemoteConfig::SetDebugKey(Key::Plain, c.value);
        std::array<int, 2> values{1, 20};
        const std::size_t warningsBefore = Messages(Platform::LogType::Warning).size();
        RemoteConfig::GetConfigAsInt(Key::Plain, '/', values);
        EXPECT_EQ(values, c.result);
        const auto warnings = Messages(Platform::LogType::Warning);
        ASSERT_EQ(warnings.size(), warningsBefore + (c.warns ? 1 : 0));
        if (c.warns) {
            EXPECT_NE(warnings.back().find(
                          "Length of config values is not equals to server version! (value=" + std::string(c.value) + ")"),
                      std::string::npos);
        }
    }
    std::array<std::string, 2> texts{"x", "y"};
    RemoteConfig::SetDebugKey(Key::Plain, "p/");
    RemoteConfig::GetConfig(Key::Plain, '/', texts);
    // Texts have no unreadable pieces, so the empty second piece replaces "y", whereas the integer
    // form above keeps its slot for "1/".
    EXPECT_EQ(texts, (std::array<std::string, 2>{"p", ""}));
    // The value is still "p/", which is not a number, and the single integer form answers that
    // with -1.
    EXPECT_EQ(RemoteConfig::GetConfigAsInt(Key::Plain), -1);
    RemoteConfig::SetDebugKey(Key::Plain, " -12 ");
    EXPECT_EQ(RemoteConfig::GetConfigAsInt(Key::Plain), -12);
}

TEST_F(RemoteConfigTest, AMissingItemLogsItsErrorAndKindWarningAndGivesNoValue) {
    std::array<int, 2> values{1, 20};
    RemoteConfig::GetConfigAsInt(Key::Missing, '/', values);
    EXPECT_EQ(values, (std::array<int, 2>{1, 20}));
    EXPECT_FALSE(RemoteConfig::GetConfig(Key::Missing).has_value());
    EXPECT_EQ(RemoteConfig::GetConfigAsInt(Key::Missing), -1);
    // A missing name gives a blank item instead of a failure, so callers can read its fields.
    EXPECT_EQ(RemoteConfig::GetConfigItem(Key::Missing).name, "");
    EXPECT_GE(IndexOf("Can't find `Missing` test! (-1)"), 0);
    // The blank item counts as an ABTest, which is why asking for it as a plain value adds this
    // second warning.
    EXPECT_GE(IndexOf("Requesting `Missing` as config value but it's a `ABTest` value."), 0);
    // No value at all: the split leaves the array without a length warning.
    for (const auto& warning : Messages(Platform::LogType::Warning)) EXPECT_EQ(warning.find("Length of"), std::string::npos);
    // A plain value asked for as a test.
    EXPECT_FALSE(RemoteConfig::GetDecision(Key::Plain));
    EXPECT_GE(IndexOf("Requesting `Plain` as ABTest value but it's a `Config` value."), 0);
    // A test asked for as a plain value still gives its value.
    EXPECT_EQ(RemoteConfig::GetConfig(Key::Test), "a");
    // The keys come in the order in which the decisions were listed in SetUp.
    EXPECT_EQ(RemoteConfig::GetKeys(Key::Test), (std::vector<std::string>{"a", "b"}));
}

TEST_F(RemoteConfigTest, AnUnknownSelectedKeyFallsBackToTheDefaultVariantAndThenToNone) {
    // The key matches neither "a" nor "b", so the lookup goes on to the item's default.
    RemoteConfig::SetDebugKey(Key::Test, "zzz");
    EXPECT_EQ(RemoteConfig::GetDecision(Key::Test), a);
    EXPECT_GE(IndexOf("Can't find `zzz` decision! Try to select default decision."), 0);
    EXPECT_GE(IndexOf("Selected default `a` decision."), 0);
    // Now the default matches no variant either. The debug key is still "zzz", so both lookups
    // fail and the result is empty.
    config->configs[1].defaultValue = "gone";
    EXPECT_FALSE(RemoteConfig::GetDecision(Key::Test));
}

TEST_F(RemoteConfigTest, EachUpdateIsRelayedAndTheOneShotCallbackRunsOnce) {
    int updates = 0;
    int oneShot = 0;
    int others = 0;
    // Declared ahead of the handler because the lambda holds it by reference and reads it only
    // when it runs, after Add has assigned it.
    Platform::Event<>::DelegateType self;
    self = config->EventConfigUpdate.Add([&] {
        ++updates;
        // The handler removes itself while the event is being raised. The one added after it must
        // still be called in that same round, which the count of 2 for others confirms.
        config->EventConfigUpdate.Remove(self);
    });
    config->EventConfigUpdate.Add([&] { ++others; });
    RemoteConfig::OnConfigUpdate([&] { ++oneShot; });
    analytics->SetRemote({{"Plain", "r"}});
    analytics->RaiseUpdated();
    analytics->RaiseUpdated();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(others, 2);
    EXPECT_EQ(oneShot, 1);
    EXPECT_EQ(Count("Got configuration from GA."), 2);
    EXPECT_GE(IndexOf("JSON: {\"Plain\":\"r\"}"), 0);
}

TEST_F(RemoteConfigTest, FetchedValuesArriveOnALaterFrameThanTheSubscriptionNeverInsideIt) {
    int updates = 0;
    config->EventConfigUpdate.Add([&] { ++updates; });
    analytics->FetchRemote({{"Plain", "fetched"}});
    EXPECT_FALSE(analytics->IsRemoteConfigsReady());
    // One frame is not enough for the values to arrive; they come within the next three, so a
    // subscriber has time to register after asking for them.
    RunFrames(1);
    EXPECT_EQ(updates, 0);
    RunFrames(3);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(RemoteConfig::GetConfig(Key::Plain), "fetched");
    // Further frames must not announce the same fetch again.
    RunFrames(10);
    EXPECT_EQ(updates, 1);
}

TEST_F(RemoteConfigTest, ADestroyedInstanceReadsAsNoneAndNoLongerHearsUpdates) {
    int updates = 0;
    config->EventConfigUpdate.Add([&] { ++updates; });
    ASSERT_EQ(RemoteConfig::Current(), config.Get());
    // The whole object goes, variants included. The static queries below then find no instance and
    // have to answer with empty results.
    Platform::Object::DestroyImmediate(config->gameObject());
    EXPECT_EQ(RemoteConfig::Current(), nullptr);
    EXPECT_FALSE(RemoteConfig::IsInitialized());
    EXPECT_FALSE(RemoteConfig::GetDecision(Key::Test));
    EXPECT_FALSE(RemoteConfig::GetKeys(Key::Test).has_value());
    analytics->RaiseUpdated();
    EXPECT_EQ(updates, 0);
    // The service outlives the config, so a handler left behind would be called on a destroyed
    // object. The count of zero shows that the config took its own handler out.
    EXPECT_EQ(analytics->OnRemoteConfigsUpdated().Count(), 0u);
}

} // namespace
