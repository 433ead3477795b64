// The upgrades: what a level loaded with saved upgrade levels gets, what a purchase in the lobby
// adds, the lobby tutorial's flag, and saved levels a user may have edited.
#include "EconomyFixture.h"

#include "Scripts/Components/Player/Player.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

using namespace EconomyKit;

// What the creature and the lobby hold right after the upgrades service has handled a load.
struct Loaded {
    // Placeholder values only: the load handler assigns all the fields before it stores the
    // struct.
    int levelTime = -1;
    std::string timerText;
    bool growthRequested = false;
    bool fast = false;
    int toLevel = 0;
    float expMultiplier = 0.0f;
    bool tutorFlagStored = false;
    bool tutorLocked = false;
};

// Works in two stages. A handler on the level manager's finish event copies the state into loads,
// and the test then compares that copy with what the lobby and the save hold afterwards. The copy
// is needed because later frames change the creature: a growth requested at load has already ended
// a few frames on.
class UpgardeSkillsServiceTest : public EconomyFixture {
protected:
    // Starts on aRecord, noting the state at the moment the level is ready (the handler added
    // here runs after the upgrades service's), then runs to the lobby.
    void StartWatching(const Zumbrat::SaveData& aRecord) {
        // The record goes in before the start scene loads, so that the first level is built from
        // it.
        Seed(aRecord);
        LoadStartScene();
        Take();
        // The handler stays subscribed after this helper returns, so a test that loads a level
        // again finds a second entry in loads.
        Game()->LevelManager_->EventFinishLoading.Add([this] {
            const auto& player = provider->Player();
            Loaded now;
            now.levelTime = timer->LevelTime();
            now.timerText = lobby->View()->TimerText;
            now.growthRequested = player->ScaleComponent->Scale;
            now.fast = player->ScaleComponent->ScaleFast;
            now.toLevel = player->ScaleComponent->ScaleToLevel;
            now.expMultiplier = player->ExpMultipli;
            now.tutorFlagStored = Stored().TutorLobbyShowed;
            now.tutorLocked = lobby->View()->IsTutorShown();
            loads.push_back(now);
        });
        // ASSERT macros return from the enclosing function without a value, which is why this
        // helper is void.
        ASSERT_TRUE(RunUntil([] { return State() == StateEnum::LobbyState; }, 300)) << "no lobby";
        // Exactly one load before the lobby means that loads.front() is the level under test.
        ASSERT_EQ(loads.size(), 1u);
    }
    std::vector<Loaded> loads;
};

// One saved level, used for all three upgrades, and what the load must make of it.
struct LoadCase {
    int level;
    int seconds;
    const char* timerText;
    bool growth;
    float multiplier;
};

class UpgradeLoadTest : public UpgardeSkillsServiceTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(UpgradeLoadTest, ALevelLoadedWithSavedUpgradesGetsItsTimeGrowthAndExperience) {
    const LoadCase c = GetParam();
    // No coins, and the same level for size, time and experience, so one case checks the three
    // upgrades together.
    StartWatching(Record(kFirstTimedLevel, 0, c.level, c.level, c.level));
    const Loaded& at = loads.front();
    EXPECT_EQ(at.levelTime, c.seconds);
    EXPECT_EQ(at.timerText, c.timerText);
    EXPECT_EQ(at.growthRequested, c.growth);
    // Level 1 requests no growth, so its speed and target level are left unchecked.
    if (c.growth) {
        EXPECT_TRUE(at.fast);
        EXPECT_EQ(at.toLevel, c.level);
    }
    // Each level above the first adds 0.05: level 3 gives 1 + 2 * 0.05 = 1.10. The tolerance
    // absorbs float rounding.
    EXPECT_NEAR(at.expMultiplier, c.multiplier, 1e-6);
    // The lobby's labels, written when it opened.
    const std::string label = "LV. " + std::to_string(c.level);
    EXPECT_EQ(lobby->View()->ScaleButton->LevelTextBox, label);
    EXPECT_EQ(lobby->View()->TimeButton->LevelTextBox, label);
    EXPECT_EQ(lobby->View()->ExperienceButton->LevelTextBox, label);
}

// 34 s at level 2 on load against 32 s when bought: the two paths disagree by one step, as
// designed.
INSTANTIATE_TEST_SUITE_P(Levels, UpgradeLoadTest,
                         ::testing::Values(LoadCase{1, 30, "00:30", false, 1.00f}, LoadCase{2, 34, "00:34", true, 1.05f},
                                           LoadCase{3, 36, "00:36", true, 1.10f}));

// Calls the lobby's upgrade methods directly instead of clicking buttons. The level starts at 30
// s, so two time purchases give 32 and then 34.
TEST_F(UpgardeSkillsServiceTest, PurchasesFromLevelOneAddTwoSecondsOneGrowthAndFivePercentEach) {
    StartWatching(Record(kFirstTimedLevel, 100000));
    const auto& player = provider->Player();
    const auto scaleTarget = player->Scaler->target;
    // Copied before any purchase, because it is compared below with the scale that the upgrade
    // data keeps.
    const Platform::Vector3 before = scaleTarget->localScale();

    lobby->AddTime();
    EXPECT_EQ(timer->LevelTime(), 32);
    EXPECT_EQ(lobby->View()->TimerText, "00:32");
    lobby->AddTime();
    EXPECT_EQ(timer->LevelTime(), 34);
    // Two purchases from level 1 store level 3.
    EXPECT_EQ(Stored().Upgrades.front().TimeLevel, 3);

    lobby->ScalePlayer();
    // A bought growth is requested without the fast flag, while the growth restored by a load sets
    // it. No frame has run since the purchase, so the request is still pending.
    EXPECT_TRUE(player->ScaleComponent->Scale);
    EXPECT_FALSE(player->ScaleComponent->ScaleFast);
    const auto& kept = upgrades->CurrentUpgradeData()->LastLevelScale;
    EXPECT_EQ(kept, (Zumbrat::Vector3Data{before.x, before.y, before.z})) << "the scale before the growth runs";
    EXPECT_EQ(Stored().Upgrades.front().SizeLevel, 2);

    lobby->AddExp();
    lobby->AddExp();
    // Two steps of five percent on a multiplier of 1.
    EXPECT_NEAR(player->ExpMultipli, 1.10f, 1e-6);
    EXPECT_EQ(Stored().Upgrades.front().ExperienceLevel, 3);
    // One sound per purchase: two for time, one for size and two for experience.
    EXPECT_EQ(lobby->View()->UpgradeSounds(), 5);
}

TEST_F(UpgardeSkillsServiceTest, ATutorialLevelHidesTheUpgradesAndNeverShowsTheLobbyTutorial) {
    // The last argument stores the lobby tutorial as not yet shown. The checks below can therefore
    // tell that this level leaves the flag alone.
    StartWatching(Record(kTutorialLevel, 0, 1, 1, 1, false));
    EXPECT_FALSE(lobby->View()->TimeButton->gameObject().activeSelf());
    EXPECT_FALSE(lobby->View()->ScaleButton->gameObject().activeSelf());
    EXPECT_FALSE(lobby->View()->TutorView);
    EXPECT_FALSE(Stored().TutorLobbyShowed);
    // The events are copied into a local, so they have to be fetched again after StartGame to
    // include the tap.
    const auto tracked = Tracked();
    EXPECT_NE(std::find(tracked.begin(), tracked.end(), "Tutorial:status0_start"), tracked.end());
    lobby->StartGame();
    const auto afterTap = Tracked();
    EXPECT_NE(std::find(afterTap.begin(), afterTap.end(), "Tutorial:status1_start_tap"), afterTap.end());
}

TEST_F(UpgardeSkillsServiceTest, TheFirstTimedLevelSavesTheTutorialFlagBeforeTheTutorialShowsAndShowsItOnce) {
    StartWatching(Record(kFirstTimedLevel, 0, 1, 1, 1, false));
    // Read from the snapshot, not from the present state: by the time the lobby is reached the
    // tutorial may already have locked the view.
    const Loaded& at = loads.front();
    EXPECT_TRUE(at.tutorFlagStored) << "saved when the level was ready";
    EXPECT_FALSE(at.tutorLocked) << "the lock comes 0.15 s later";
    EXPECT_TRUE(lobby->View()->TimeButton->gameObject().activeSelf());
    EXPECT_TRUE(lobby->View()->TutorView);
    // The number of click listeners serves as the probe: if it is the same after the reload, no
    // further tutorial has attached itself to the button.
    const auto listeners = lobby->View()->TimeButton->onClick.Count();

    // The same level again (as after a loss): no second tutorial.
    Game()->LevelManager_->UnloadCurrentAndLoad(kFirstTimedLevel);
    // The handler from StartWatching is still attached, so the second load shows up as a second
    // snapshot.
    ASSERT_TRUE(RunUntil([&] { return loads.size() == 2; }, 300));
    // Lets the 0.15 s tutorial delay pass; without the wait, a second tutorial could still be
    // pending when the count is compared.
    Frames(20);
    EXPECT_EQ(lobby->View()->TimeButton->onClick.Count(), listeners);
}

TEST_F(UpgardeSkillsServiceTest, AMissingUpgradeRecordIsReplacedByAFreshOne) {
    auto record = Record(kFirstTimedLevel, 0);
    // Leaves a save that has a current level but no upgrade entry for it.
    record.Upgrades.clear();
    StartWatching(record);
    EXPECT_EQ(loads.front().levelTime, 30);
    const auto stored = Stored();
    // Checked with ASSERT because front() on an empty list is undefined.
    ASSERT_EQ(stored.Upgrades.size(), 1u);
    // The replacement belongs to the level being loaded, has all three upgrades at level 1, and is
    // written to the save as well as used in memory.
    EXPECT_EQ(stored.Upgrades.front(), (Zumbrat::UpgradeData{kFirstTimedLevel, 1, 1, 1, {}}));
    EXPECT_EQ(lobby->View()->TimeButton->LevelTextBox, "LV. 1");
    EXPECT_FALSE(Messages(Platform::LogType::Warning).empty());
}

// A level as found in an edited save, and the level the service must use in its place.
struct EditedCase {
    int level;
    int expected;
};

class EditedUpgradeTest : public UpgardeSkillsServiceTest, public ::testing::WithParamInterface<EditedCase> {};

TEST_P(EditedUpgradeTest, SavedLevelsAreHeldToThePriceTablesRangeBeforeTheyGrowOrTimeTheLevel) {
    const EditedCase c = GetParam();
    StartWatching(Record(kFirstTimedLevel, 0, c.level, c.level, c.level));
    // The row count is read from the table here, so the cases stay valid when rows are added or
    // removed.
    const int rows = static_cast<int>(Prices().Prices.size());
    // Row 0 prices level 1, so a table of n rows sells upgrades up to level n + 1. With 10 rows, a
    // saved level of 1000000000 becomes 11.
    const int expected = c.expected == 0 ? rows + 1 : c.expected;
    const auto* data = upgrades->CurrentUpgradeData();
    EXPECT_EQ(data->SizeLevel, expected);
    EXPECT_EQ(data->TimeLevel, expected);
    EXPECT_EQ(data->ExperienceLevel, expected);
    const Loaded& at = loads.front();
    // Above level 1 a load gives 30 + 2 * level seconds, for example 34 at level 2. Level 1 keeps
    // the plain 30, so the formula does not extend down to it.
    EXPECT_EQ(at.levelTime, expected > 1 ? 30 + 2 * expected : 30);
    EXPECT_EQ(at.growthRequested, expected > 1);
    if (expected > 1) {
        EXPECT_EQ(at.toLevel, expected);
    }
    EXPECT_TRUE(std::isfinite(at.expMultiplier));
    // The growth itself runs and ends.
    Frames(3);
    // The request flag clears once the growth is done. A growth towards an unbounded level would
    // not be expected to finish in three frames.
    EXPECT_FALSE(provider->Player()->ScaleComponent->Scale);
}

// 0 stands for "the level after the table's last row".
INSTANTIATE_TEST_SUITE_P(Edited, EditedUpgradeTest,
                         ::testing::Values(EditedCase{1000000000, 0}, EditedCase{std::numeric_limits<int>::max(), 0},
                                           EditedCase{0, 1}, EditedCase{std::numeric_limits<int>::min(), 1},
                                           EditedCase{-7, 1}));

} // namespace
