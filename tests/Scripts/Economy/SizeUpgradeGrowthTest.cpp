// The size upgrade carried through to the creature: the saved size level grows it at once after
// the level has loaded (quietly, as a fast growth), and a size bought in the lobby grows it one
// level like a full bar does, both while the lobby is still open.
#include "EconomyFixture.h"

#include "Scripts/Components/PickItems/PickItemCollector.h"
#include "Scripts/Components/Player/Player.h"

#include <cmath>
#include <ostream>
#include <vector>

namespace {

using namespace EconomyKit;

// Enough frames for a smooth rescale (0.35 s) to end.
constexpr int kGrowthFrames = 40;

class SizeUpgradeGrowthTest : public EconomyFixture {
protected:
    // Starts on aRecord and runs to the lobby, noting the creature's size level at the moment the
    // level is ready, before any growth has run, and every size level a smooth growth announces.
    void StartNoting(const Zumbrat::SaveData& aRecord) {
        Seed(aRecord);
        LoadStartScene();
        Take();
        Game()->LevelManager_->EventFinishLoading.Add([this] { startSize = provider->Player()->PickItemCollector->LastSize; });
        provider->OnPlayerScaled.Add([this](int aLevel) { announced.push_back(aLevel); });
        ASSERT_TRUE(RunUntil([] { return State() == StateEnum::LobbyState; }, 300)) << "no lobby";
        ASSERT_GE(startSize, 0) << "the level never reported ready";
    }

    Zumbrat::PickItemCollector& Collector() const { return *provider->Player()->PickItemCollector; }
    float TargetScale() const { return provider->Player()->Scaler->target->localScale().x; }
    // I x (1 + r)^L with the creature's own base and rate.
    float ScaleAt(int aLevel) const {
        const auto& player = provider->Player();
        return player->Scaler->InitialScale.x *
               std::pow(1.0f + player->ScaleComponent->ReductionPercentagePerLevel, static_cast<float>(aLevel));
    }

    int startSize = -1;
    std::vector<int> announced;
};

struct SavedSizeCase {
    int sizeLevel;
    int levelsGrown;
};

void PrintTo(const SavedSizeCase& aCase, std::ostream* aOut) { *aOut << "saved size level " << aCase.sizeLevel; }

class SavedSizeGrowthTest : public SizeUpgradeGrowthTest, public ::testing::WithParamInterface<SavedSizeCase> {};

TEST_P(SavedSizeGrowthTest, TheSavedSizeGrowsTheCreatureAtOnceInTheLobbyUnannounced) {
    const SavedSizeCase c = GetParam();
    StartNoting(Record(kFirstTimedLevel, 0, c.sizeLevel));
    Frames(kGrowthFrames);
    ASSERT_EQ(State(), StateEnum::LobbyState);
    EXPECT_EQ(Collector().LastSize, startSize + c.levelsGrown);
    EXPECT_NEAR(TargetScale(), ScaleAt(Collector().LastSize), 1e-5f);
    // A fast growth raises no OnPlayerScaled, whatever levels it passes.
    EXPECT_TRUE(announced.empty());
    EXPECT_FALSE(provider->Player()->ScaleComponent->Scale) << "the request was carried out";
}

// A saved size of 1 is the start size; above it the creature grows by the whole saved level.
INSTANTIATE_TEST_SUITE_P(Saved, SavedSizeGrowthTest,
                         ::testing::Values(SavedSizeCase{1, 0}, SavedSizeCase{2, 2}, SavedSizeCase{4, 4}));

TEST_F(SizeUpgradeGrowthTest, EachSizeBoughtInTheLobbyGrowsTheCreatureOneAnnouncedLevel) {
    StartNoting(Record(kFirstTimedLevel, 100000));
    Frames(kGrowthFrames);
    ASSERT_EQ(Collector().LastSize, startSize) << "size level 1 asks for no growth";

    for (int bought = 1; bought <= 2; ++bought) {
        lobby->ScalePlayer();
        Frames(kGrowthFrames);
        const int level = startSize + bought;
        EXPECT_EQ(Collector().LastSize, level) << "purchase " << bought;
        EXPECT_NEAR(TargetScale(), ScaleAt(level), 1e-5f) << "purchase " << bought;
    }
    EXPECT_EQ(announced, (std::vector<int>{startSize + 1, startSize + 2})) << "one smooth growth per purchase";
    EXPECT_EQ(State(), StateEnum::LobbyState);
    EXPECT_EQ(Stored().Upgrades.front().SizeLevel, 3);
}

} // namespace
