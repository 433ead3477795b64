// The progress record's service: first start, saving and reloading, level records, and a stored
// text that cannot be read.
#include "Platform/Prefs/MemoryPrefsStore.h"
#include "Platform/Prefs/PlayerPrefs.h"
#include "Scripts/Data/DataExtensions.h"
#include "Scripts/Systems/SaveLoadService.h"
#include "Support/StaticsFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

using Platform::PlayerPrefs;
using namespace Zumbrat;

// A SaveLoadService is created by hand over an empty in-memory store, and AddedToEngine is called
// in place of the engine to load the record. Callers then edit that record directly through
// references and pointers, and nothing reaches the store until AddLevel or Save writes the whole
// record as one JSON text. A second service over the same store therefore shows what was really
// saved. A text that cannot be read is copied to a second key before a default record takes its
// place.
class SaveLoadServiceTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        auto memory = std::make_unique<Platform::MemoryPrefsStore>();
        store = memory.get();
        PlayerPrefs::SetStore(std::move(memory));
    }
    Platform::MemoryPrefsStore* store = nullptr; // owned by PlayerPrefs
};

TEST_F(SaveLoadServiceTest, FirstStartGivesTheDefaultRecordWithoutWriting) {
    SaveLoadService service;
    service.AddedToEngine();
    EXPECT_EQ(service.SaveData(), SaveData{});
    EXPECT_EQ(store->WriteCount(), 0);
    // The accessor must return the same object each time, or edits made through it would be lost.
    EXPECT_EQ(&service.SaveData(), &service.SaveData());
}

TEST_F(SaveLoadServiceTest, SavedRecordLoadsInANewService) {
    SaveLoadService first;
    first.AddedToEngine();
    first.SaveData().TutorLobbyShowed = true;
    first.GetCurrencyData(Currency::Coins)->Count = 250;
    // AddLevel makes 1 the current level and saves, which also carries out the two edits above;
    // they had only changed memory until now.
    first.AddLevel(1);
    EXPECT_EQ(store->SaveCount(), 0); // no flush: every store write is committed by itself

    SaveLoadService second;
    second.AddedToEngine();
    EXPECT_EQ(second.SaveData(), first.SaveData());
    EXPECT_EQ(second.SaveData().CurrentLevelIndex, 1);
    EXPECT_EQ(second.GetCurrencyData(Currency::Coins)->Count, 250);
}

TEST_F(SaveLoadServiceTest, TwoWinsFromAFreshStartGiveThreeUpgradeRecords) {
    SaveLoadService service;
    service.AddedToEngine();
    UpgradeData* first = service.GetUpgradeData();
    ASSERT_NE(first, nullptr);
    service.AddLevel(1);
    service.AddLevel(2);
    const auto& upgrades = service.SaveData().Upgrades;
    // The default record already holds the entry for level 0, and each AddLevel appends one more.
    ASSERT_EQ(upgrades.size(), 3u);
    EXPECT_EQ(upgrades[0].LevelIndex, 0);
    EXPECT_EQ(upgrades[1].LevelIndex, 1);
    EXPECT_EQ(upgrades[2].LevelIndex, 2);
    EXPECT_EQ(upgrades[2], (UpgradeData{2, 1, 1, 1, {}}));
    // The lookup goes by the current level, now 2, so it finds the newest entry.
    EXPECT_EQ(service.GetUpgradeData(), &upgrades[2]);
    EXPECT_EQ(first, &upgrades[0]); // earlier records stay where they were as the list grows
    EXPECT_EQ(PlayerPrefs::GetString(SaveLoadService::Savekey, ""), DataExtensions::ToJson(service.SaveData()));
}

TEST_F(SaveLoadServiceTest, LookupsGiveNoneWhenNothingMatches) {
    SaveLoadService service;
    service.AddedToEngine();
    // Setting the index directly, without AddLevel, leaves level 5 with no upgrade entry, so the
    // lookup has nothing to find.
    service.SaveData().CurrentLevelIndex = 5;
    EXPECT_EQ(service.GetUpgradeData(), nullptr);
    EXPECT_NE(service.GetCurrencyData(Currency::Coins), nullptr);
    EXPECT_EQ(service.GetCurrencyData(Currency::None), nullptr);
}

TEST_F(SaveLoadServiceTest, AnUnreadableRecordIsKeptAsideAndAFreshOneIsUsed) {
    // The texts are cut short, not JSON, JSON of the wrong kind, and an object with a wrongly
    // typed field; all must end the same way.
    const char* cases[] = {"{\"Money\":", "garbage", "[]", R"({"CurrentLevelIndex":"three"})"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        // The log outlives each pass, so it is emptied for the count of exactly one error to hold
        // every time.
        logs.clear();
        PlayerPrefs::SetString(SaveLoadService::Savekey, text);
        SaveLoadService service;
        service.AddedToEngine();
        EXPECT_EQ(service.SaveData(), SaveData{});
        EXPECT_EQ(PlayerPrefs::GetString(SaveLoadService::CorruptSavekey, ""), text);
        const auto errors = Messages(Platform::LogType::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], ::testing::StartsWith("[SaveLoadService] The saved record is unreadable"));
        // Saving puts the fresh record under the main key only; the text kept aside must survive
        // it.
        service.Save();
        EXPECT_EQ(PlayerPrefs::GetString(SaveLoadService::Savekey, ""), DataExtensions::ToJson(SaveData{}));
        EXPECT_EQ(PlayerPrefs::GetString(SaveLoadService::CorruptSavekey, ""), text);
    }
}

TEST_F(SaveLoadServiceTest, ARecordWithMissingFieldsKeepsWhatItHas) {
    PlayerPrefs::SetString(SaveLoadService::Savekey, R"({"CurrentLevelIndex":-1,"Currencies":[{"Currency":1,"Count":9}]})");
    SaveLoadService service;
    service.AddedToEngine();
    // A negative index is a readable value, so it is kept and does not count as corruption.
    EXPECT_EQ(service.SaveData().CurrentLevelIndex, -1);
    EXPECT_EQ(service.GetCurrencyData(Currency::Coins)->Count, 9);
    EXPECT_EQ(service.SaveData().Upgrades, SaveData{}.Upgrades);
    EXPECT_FALSE(PlayerPrefs::HasKey(SaveLoadService::CorruptSavekey));
    EXPECT_TRUE(Messages(Platform::LogType::Error).empty());
}

TEST_F(SaveLoadServiceTest, RemovedFromEngineForgetsTheRecord) {
    SaveLoadService service;
    service.AddedToEngine();
    service.SaveData().Money = 3;
    service.RemovedFromEngine();
    // The 3 was never saved, and after removal the service answers with a default record instead
    // of the old one.
    EXPECT_EQ(service.SaveData().Money, 0);
}

} // namespace
