/*
 * Checks two ways of filling the pool registry from presets in batches: a system stepped by
 * KivEngine::Execute and a component stepped by PlayerLoop::RunFrame. Tests put presets in the
 * loader's list or load them by path with AddPresets, subscribe to its events, call StartLoading
 * and then step until completion. A step registers one batch of entries with KivPool and reports
 * loaded entries over total. Handlers for the start have to be in place before StartLoading,
 * because the system raises EventStart inside that call, while the component waits for the next
 * frame.
 */
#include "Libraries/Hivekit/Pools/KivPoolLoaderSystem.h"

#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Pools/KivPoolLoader.h"
#include "PoolTestKit.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Resources/AssetRoot.h"
#include "Support/TempDir.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>

using namespace PoolTests;
using Hivekit::Core::KivEngine;
using Hivekit::Pools::KivPool;
using Hivekit::Pools::KivPoolLoader;
using Hivekit::Pools::KivPoolLoaderSystem;
using Hivekit::Pools::KivPoolPreset;
using Platform::Ref;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Names the entries "<aName>_<index>", so a test can tell from a pool's name which preset and
// entry it came from. Zero entries give a preset that is present but empty, which the loader
// treats differently from a missing one.
Ref<KivPoolPreset> Preset(const std::string& aName, int aEntries) {
    auto preset = std::make_shared<KivPoolPreset>();
    preset->setName(aName);
    for (int i = 0; i < aEntries; ++i)
        preset->items.push_back(MakeItem(PooledTemplate(aName + "_" + std::to_string(i)), 1));
    return Ref<KivPoolPreset>(preset);
}

class KivPoolLoaderSystemTest : public PoolFixture {
protected:
    // Records every event of the loader: "start", "progress <p>", "complete", "start-cb", "complete-cb".
    void Watch(KivPoolLoaderSystem& aLoader) {
        aLoader.EventStart.Add([this](KivPoolLoaderSystem&) {
            events.push_back("start");
            // Sampled inside the handler, because the loader has already joined the engine by the
            // time StartLoading returns.
            inEngineAtStart = KivEngine::Get<KivPoolLoaderSystem>() != nullptr;
        });
        aLoader.EventProcess.Add([this](KivPoolLoaderSystem&, float aProgress) {
            // The pool count is read at the moment of the event, which proves that a batch is
            // registered before its progress is reported.
            events.push_back(Platform::FormatInvariant("progress {0} pools={1}", aProgress, KivPool::Containers().size()));
            // With no entries at all, loaded over total would be 0 / 0, which is NaN.
            EXPECT_FALSE(std::isnan(aProgress));
        });
        aLoader.EventComplete.Add([this](KivPoolLoaderSystem& aSelf) {
            // The system must already count as stopped when EventComplete runs. If it did not, the
            // longer text would break the expected lists.
            events.push_back(aSelf.IsStarted() ? "complete (still started)" : "complete");
        });
        // These two are one-shot callbacks, unlike the event subscriptions above, which stay for
        // later loads.
        aLoader.OnStart([this](KivPoolLoaderSystem&) { events.push_back("start-cb"); });
        aLoader.OnComplete([this](KivPoolLoaderSystem&) { events.push_back("complete-cb"); });
    }

    std::vector<std::string> events;
    // Starts as true so that a start event that never fires makes the EXPECT_FALSE on it fail.
    bool inEngineAtStart = true;
};

TEST_F(KivPoolLoaderSystemTest, TwentyFiveEntriesTenPerStepCompleteInTheThirdStep) {
    auto loader = std::make_shared<KivPoolLoaderSystem>();
    loader->countPerStep = 10;
    // 8 + 0 + 12 + 0 + 0 + 5 = 25 entries. The first batch takes all of a and c_0 to c_1, the
    // second c_2 to c_11 and the third f_0 to f_4, so batches cross preset borders and empty
    // presets use up no part of a batch.
    loader->pools = {Preset("a", 8), Preset("b", 0), Preset("c", 12), Preset("d", 0), Preset("e", 0), Preset("f", 5)};
    Watch(*loader);

    loader->StartLoading();
    EXPECT_THAT(events, ElementsAre("start", "start-cb"));
    EXPECT_FALSE(inEngineAtStart) << "EventStart runs before the loader joins the engine";
    EXPECT_EQ(KivEngine::Get<KivPoolLoaderSystem>(), loader);
    EXPECT_TRUE(KivPool::Containers().empty()) << "the first entries wait for the next root step";
    ASSERT_TRUE(Platform::GameObject::Find("Pools"));
    // StartLoading has created the "Pools" object and made it the registry's parent before any
    // pool exists, so the pools added later are placed under it.
    EXPECT_EQ(KivPool::Parent().Get(), &Platform::GameObject::Find("Pools")->transform());

    events.clear();
    KivEngine::Execute();
    KivEngine::Execute();
    EXPECT_THAT(events, ElementsAre("progress 0.4 pools=10", "progress 0.8 pools=20"));
    // Index 8 comes right after the eight entries of a.
    EXPECT_EQ(KivPool::Containers()[8]->name, "c_0") << "the empty preset b was passed over";
    KivEngine::Execute();
    EXPECT_THAT(events, ElementsAre("progress 0.4 pools=10", "progress 0.8 pools=20", "progress 1 pools=25",
                                    "complete", "complete-cb"));
    EXPECT_EQ(KivPool::Containers()[20]->name, "f_0") << "two empty presets in a row were passed over";
    EXPECT_EQ(KivEngine::Get<KivPoolLoaderSystem>(), nullptr) << "the loader left the root";
    EXPECT_EQ(KivPool::Containers()[0]->StoredCount(), 1) << "each entry made its initial objects";

    events.clear();
    // One more step after completion must raise no event.
    KivEngine::Execute();
    EXPECT_TRUE(events.empty());
}

// A batch of 0 or less used to leave the load unfinished for ever; a huge one must not overflow.
struct BatchCase {
    std::int32_t countPerStep;
    // For three entries: a batch of 0 or less works as 1 and needs 3 steps, a batch of 2 loads 2
    // and then 1, and the int32 maximum loads all of them in one step.
    int stepsToComplete;
};
class BatchSize : public PoolFixture, public testing::WithParamInterface<BatchCase> {};

TEST_P(BatchSize, EveryBatchSizeEndsTheLoad) {
    auto loader = std::make_shared<KivPoolLoaderSystem>();
    loader->countPerStep = GetParam().countPerStep;
    loader->pools = {Preset("a", 2), Preset("b", 1)};
    bool complete = false;
    loader->OnComplete([&complete](KivPoolLoaderSystem&) { complete = true; });
    loader->StartLoading();
    int steps = 0;
    // The limit of 10 steps turns a load that never completes into a failed check instead of an
    // endless loop.
    while (!complete && steps < 10) {
        KivEngine::Execute();
        ++steps;
    }
    EXPECT_TRUE(complete);
    EXPECT_EQ(steps, GetParam().stepsToComplete);
    EXPECT_EQ(KivPool::Containers().size(), 3u);
}

// The int32 extremes are included because negating the minimum, or adding the maximum to a running
// index, would overflow.
INSTANTIATE_TEST_SUITE_P(Cases, BatchSize,
                         testing::Values(BatchCase{0, 3}, BatchCase{-4, 3},
                                         BatchCase{std::numeric_limits<std::int32_t>::min(), 3}, BatchCase{2, 2},
                                         BatchCase{std::numeric_limits<std::int32_t>::max(), 1}));

TEST_F(KivPoolLoaderSystemTest, StartingTwiceWarnsAndTheLoadGoesOn) {
    auto loader = std::make_shared<KivPoolLoaderSystem>();
    loader->pools = {Preset("a", 3)};
    loader->StartLoading();
    // The second call only warns. Three pools after the step, not six, show that the entries were
    // not queued again.
    loader->StartLoading();
    EXPECT_THAT(Warnings(), ElementsAre(HasSubstr("Already started!")));
    KivEngine::Execute();
    EXPECT_EQ(KivPool::Containers().size(), 3u);
    EXPECT_FALSE(loader->IsStarted());
}

TEST_F(KivPoolLoaderSystemTest, CallbacksAreOneShotAndARestartLoadsEverythingAgain) {
    auto loader = std::make_shared<KivPoolLoaderSystem>();
    loader->pools = {Preset("a", 2)};
    Watch(*loader);
    loader->StartLoading();
    KivEngine::Execute();
    events.clear();
    // A finished loader may be started again. It keeps its preset list, so the same two entries
    // are registered a second time, giving 4 pools. The start-cb and complete-cb entries are
    // missing because those callbacks were used up by the first load.
    loader->StartLoading();
    KivEngine::Execute();
    EXPECT_THAT(events, ElementsAre("start", "progress 1 pools=4", "complete"));
}

struct EmptyCase {
    const char* label;
    int presets;  // presets without entries
    // An empty list gives one warning for the whole list, otherwise there is one per empty preset,
    // so 0 and 1 presets both expect 1.
    int expectedWarnings;
};

class NothingToLoad : public KivPoolLoaderSystemTest, public testing::WithParamInterface<EmptyCase> {};

TEST_P(NothingToLoad, CompletesInTheFirstStepWithProgressOne) {
    auto loader = std::make_shared<KivPoolLoaderSystem>();
    for (int i = 0; i < GetParam().presets; ++i) loader->pools.push_back(Preset("empty" + std::to_string(i), 0));
    Watch(*loader);
    // BreakCount is a running total, so only its difference across StartLoading is checked.
    const auto breaks = Platform::Debug::BreakCount();
    loader->StartLoading();
    EXPECT_EQ(Platform::Debug::BreakCount() - breaks, GetParam().presets == 0 ? 1u : 0u)
        << "an empty preset list asserts";
    // Even with nothing to load, completion waits for the first root step, and progress is
    // reported once as 1.
    KivEngine::Execute();
    EXPECT_THAT(events, ElementsAre("start", "start-cb", "progress 1 pools=0", "complete", "complete-cb"));
    EXPECT_EQ(Warnings().size(), static_cast<std::size_t>(GetParam().expectedWarnings));
    EXPECT_EQ(KivEngine::Get<KivPoolLoaderSystem>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, NothingToLoad,
                         testing::Values(EmptyCase{"NoPresets", 0, 1}, EmptyCase{"OneEmptyPreset", 1, 1},
                                         EmptyCase{"ThreeEmptyPresets", 3, 3}),
                         [](const testing::TestParamInfo<EmptyCase>& aInfo) { return std::string(aInfo.param.label); });

TEST_F(KivPoolLoaderSystemTest, WarningsNameEmptyAndMissingPresets) {
    auto loader = std::make_shared<KivPoolLoaderSystem>();
    // A missing preset has no name to print, so its warning gives the index, counted from 0: the
    // third one is #2. Both warnings come from StartLoading, before any step.
    loader->pools = {Preset("full", 1), Preset("hollow", 0), Ref<KivPoolPreset>()};
    loader->StartLoading();
    EXPECT_THAT(Warnings(), ElementsAre(HasSubstr("Pool preset `hollow` has no entries; skipped."),
                                        HasSubstr("Pool preset #2 is missing; skipped.")));
    KivEngine::Execute();
    EXPECT_EQ(KivPool::Containers().size(), 1u);
    EXPECT_FALSE(loader->IsStarted());
}

TEST_F(KivPoolLoaderSystemTest, ALoaderNotOwnedBySharedPtrRefusesToStart) {
    // This loader lives on the stack, so no shared_ptr owns it. StartLoading logs an error and
    // leaves it unstarted.
    KivPoolLoaderSystem loose;
    loose.pools = {Preset("a", 1)};
    loose.StartLoading();
    EXPECT_THAT(Messages(Platform::LogType::Error), ElementsAre(HasSubstr("must be owned by a shared_ptr")));
    EXPECT_FALSE(loose.IsStarted());
}

// Presets read from files, as the game loads them.
class PresetFilesTest : public KivPoolLoaderSystemTest {
protected:
    void SetUp() override {
        KivPoolLoaderSystemTest::SetUp();
        root = tempDir.path();
        // Resource paths now resolve below the temporary folder, where Write puts its files. This
        // has to happen before a test calls AddPresets.
        Platform::AssetRoot::SetOverride(root);
    }
    void Write(const std::string& aRelative, const std::string& aText) {
        const auto path = root / "Resources" / aRelative;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a loader reads it. Binary mode keeps line ends unchanged.
        std::ofstream(path, std::ios::binary) << aText;
    }
    TestSupport::TempDir tempDir{"stubwerk-pools"};
    std::filesystem::path root;
};

TEST_F(PresetFilesTest, LoadsPresetsByPathAndGoesOnWithoutAMissingOne) {
    // The preset refers to this file by its path without ".template.json", and AddPresets likewise
    // leaves out ".asset.json". The pool itself is found by the name inside the template, "Shot",
    // not by the path.
    Write("Pools/Shots/Shot.template.json",
          R"({"name": "Shot", "components": [{"type": "Hivekit.Pools.KivPoolable"}, {"type": "Hivekit.Core.KivEntity"}]})");
    Write("Pools/shots_pool.asset.json", R"({"type": "Hivekit.Pools.KivPoolPreset", "fields": {"items": [
        {"prefab": "Pools/Shots/Shot", "initialSize": 3, "isGrow": true, "isLimitCapacity": true,
         "maxCapacity": 4, "isOpened": false}]}})");

    auto loader = std::make_shared<KivPoolLoaderSystem>();
    const auto breaks = Platform::Debug::BreakCount();
    // The missing path comes first to show that the one after it is still loaded. Just the preset
    // that was found enters the list.
    loader->AddPresets({"Pools/missing_pool", "Pools/shots_pool"});
    EXPECT_EQ(Platform::Debug::BreakCount() - breaks, 1u);
    EXPECT_THAT(Warnings(), ElementsAre(HasSubstr("Can't load `Pools/missing_pool` pool asset!")));
    ASSERT_EQ(loader->pools.size(), 1u);

    bool completed = false;
    loader->OnComplete([&](KivPoolLoaderSystem&) { completed = true; }).StartLoading();
    KivEngine::Execute();
    EXPECT_TRUE(completed);
    auto pool = KivPool::GetContainer("Shot");
    ASSERT_TRUE(pool);
    EXPECT_EQ(pool->StoredCount(), 3);
    EXPECT_TRUE(KivPool::Get<Hivekit::Core::KivEntity>("Shot"));
}

TEST_F(PresetFilesTest, ADamagedPresetIsOneLoadErrorAndTheLoadGoesOn) {
    Write("Pools/Shots/Shot.template.json", R"({"name": "Shot", "components": [{"type": "Hivekit.Pools.KivPoolable"}]})");
    Write("Pools/shots_pool.asset.json", R"({"type": "Hivekit.Pools.KivPoolPreset", "fields": {"items": [
        {"prefab": "Pools/Shots/Shot", "initialSize": 2}]}})");
    // 1e400 is beyond the range of a double, so the JSON parser rejects the number before the
    // preset's fields are read.
    Write("Pools/huge_pool.asset.json", R"({"type": "Hivekit.Pools.KivPoolPreset", "fields": {"items": [
        {"prefab": "Pools/Shots/Shot", "initialSize": 1e400}]}})");
    // The depth limit has to stop this input early, since a recursive parser could run out of
    // stack on 100000 open brackets. The brackets are never closed, but the depth error is
    // reported first.
    Write("Pools/deep_pool.asset.json", R"({"type": "Hivekit.Pools.KivPoolPreset", "fields": {"items": )" +
                                            std::string(100000, '[') + "}}");

    auto loader = std::make_shared<KivPoolLoaderSystem>();
    loader->AddPresets({"Pools/huge_pool", "Pools/deep_pool", "Pools/shots_pool"});
    // Each damaged file gives one error from the resource layer and then one warning from the
    // loader, in the order of the paths.
    EXPECT_THAT(Messages(Platform::LogType::Error),
                ElementsAre("Resources: Resources/Pools/huge_pool.asset.json: not valid JSON: "
                            "[json.exception.out_of_range.406] number overflow parsing '1e400'",
                            "Resources: Resources/Pools/deep_pool.asset.json: line 1: nested deeper than 128 levels"));
    EXPECT_THAT(Warnings(), ElementsAre(HasSubstr("Can't load `Pools/huge_pool` pool asset!"),
                                        HasSubstr("Can't load `Pools/deep_pool` pool asset!")));
    ASSERT_EQ(loader->pools.size(), 1u);

    bool completed = false;
    loader->OnComplete([&](KivPoolLoaderSystem&) { completed = true; }).StartLoading();
    KivEngine::Execute();
    EXPECT_TRUE(completed);
    ASSERT_TRUE(KivPool::GetContainer("Shot"));
    EXPECT_EQ(KivPool::GetContainer("Shot")->StoredCount(), 2);
}

// The component form: events one frame after the start, then one batch per frame.
class KivPoolLoaderTest : public PoolFixture {};

TEST_F(KivPoolLoaderTest, StartsAtTheFirstResumptionAndBatchesOncePerFrame) {
    auto loader = Platform::GameObject::Create("Loader")->AddComponent<KivPoolLoader>();
    loader->countPerStep = 2;
    loader->pools = {Preset("a", 3)};
    std::vector<std::string> events;
    loader->EventStart.Add([&](KivPoolLoader&) { events.push_back("start"); });
    loader->EventProcess.Add([&](KivPoolLoader&, float aProgress) {
        events.push_back(Platform::FormatInvariant("progress {0}", aProgress));
    });
    // Here the callback runs while the loader still counts as started, unlike EventComplete of the
    // system. The "x" entry would show the opposite. The flag is cleared by the time the frame
    // ends.
    loader->OnComplete([&](KivPoolLoader& aSelf) { events.push_back(aSelf.IsStarted() ? "complete-cb started" : "x"); });

    loader->StartLoading();
    loader->StartLoading(); // silently ignored
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(Warnings().empty());
    // The first frame raises the start event and also loads the first batch: 2 of 3 entries, or
    // 0.6666667. The second frame loads the last one and completes.
    Platform::PlayerLoop::RunFrame(1.0 / 64.0);
    EXPECT_THAT(events, ElementsAre("start", "progress 0.6666667"));
    Platform::PlayerLoop::RunFrame(1.0 / 64.0);
    EXPECT_THAT(events, ElementsAre("start", "progress 0.6666667", "progress 1", "complete-cb started"));
    EXPECT_FALSE(loader->IsStarted());
    EXPECT_EQ(KivPool::Containers().size(), 3u);
}

TEST_F(KivPoolLoaderTest, EmptyListAssertsAndStillCompletes) {
    auto loader = Platform::GameObject::Create("Loader")->AddComponent<KivPoolLoader>();
    bool completed = false;
    // No preset was added, so StartLoading warns at once, yet completion still arrives with the
    // next frame.
    loader->OnComplete([&](KivPoolLoader&) { completed = true; }).StartLoading();
    EXPECT_THAT(Warnings(), ElementsAre(HasSubstr("Nothing for pooling!")));
    Platform::PlayerLoop::RunFrame(1.0 / 64.0);
    EXPECT_TRUE(completed);
}

} // namespace
