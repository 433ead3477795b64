// The settings box: first-start defaults, the cached loader, and what Write puts in the store.
#include "Platform/Core/Context.h"
#include "Platform/Prefs/MemoryPrefsStore.h"
#include "Platform/Prefs/PlayerPrefs.h"
#include "Scripts/Data/SaveBoxLoader.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Platform::PlayerPrefs;
using Zumbrat::SaveBox;
using Zumbrat::SaveBoxLoader;

// Each test starts with an empty in-memory store behind PlayerPrefs and no cached box, then works
// through SaveBoxLoader's static calls. The loader holds one shared box: the first Load fills it
// from the store, later calls hand back the same object, and Write copies it out field by field.
// The store's write and flush counters show when the loader touches it, which the values alone
// could not tell.
class SaveBoxTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        auto memory = std::make_unique<Platform::MemoryPrefsStore>();
        // The plain pointer is taken before the move, because the unique_ptr is null afterwards.
        store = memory.get();
        PlayerPrefs::SetStore(std::move(memory));
    }
    Platform::MemoryPrefsStore* store = nullptr; // owned by PlayerPrefs
};

TEST_F(SaveBoxTest, AnEmptyStoreGivesTheFirstStartBox) {
    const SaveBox& box = SaveBoxLoader::Load();
    EXPECT_TRUE(box.enableSounds);
    EXPECT_TRUE(box.enableVibro);
    EXPECT_EQ(box.displayLevelIndex, 1);
    EXPECT_EQ(box.leadboardPlace, 24);
    EXPECT_EQ(box.saveVersion, 0);
    EXPECT_EQ(box.experience, 0.0f);
    // Comparing the whole box also covers the fields not named above, such as coins and gears.
    EXPECT_EQ(box, SaveBox{});
    EXPECT_EQ(store->WriteCount(), 0); // reading writes nothing
}

TEST_F(SaveBoxTest, WriteStoresFifteenEntriesUnderTheFieldNamesAndFlushesOnce) {
    SaveBox& box = SaveBoxLoader::Load();
    box.enableSounds = false;
    box.experience = 2.5f;
    SaveBoxLoader::Write(box);
    const std::vector<std::string> expected{"cargoLevel", "coins", "damageLevel", "displayLevelIndex", "enableSounds",
                                            "enableVibro", "experience", "gears", "healthLevel", "heightLevel",
                                            "leadboardPlace", "levelIndex", "movementLevel", "powerLevel", "saveVersion"};
    // The keys come back in alphabetical order, so the expected list must be kept sorted when a
    // field is added, and the counts of 15 here and in the WriteCached test raised with it.
    EXPECT_EQ(store->Keys(), expected);
    EXPECT_EQ(store->WriteCount(), 15);
    EXPECT_EQ(store->SaveCount(), 1);
    // Flags are stored as the integers 0 and 1. The fallback of -1 tells a stored 0 from a missing
    // key.
    EXPECT_EQ(PlayerPrefs::GetInt("enableSounds", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("enableVibro", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("leadboardPlace", -1), 24);
    EXPECT_EQ(PlayerPrefs::GetFloat("experience", -1), 2.5f);
}

TEST_F(SaveBoxTest, LoadReadsTheStoreOnceThenKeepsTheCachedBox) {
    PlayerPrefs::SetInt("enableVibro", 5);
    PlayerPrefs::SetInt("saveVersion", 1);
    // A negative number reads as false while 5 reads as true, so a flag is not simply any non-zero
    // value.
    PlayerPrefs::SetInt("enableSounds", -3);
    SaveBox& box = SaveBoxLoader::Load();
    EXPECT_TRUE(box.enableVibro);
    EXPECT_FALSE(box.enableSounds);
    EXPECT_EQ(box.saveVersion, 1);
    PlayerPrefs::SetInt("saveVersion", 9);
    // The same address proves that no second box was made, and the version stays 1 although the
    // store now says 9.
    EXPECT_EQ(&SaveBoxLoader::Load(), &box);
    EXPECT_EQ(SaveBoxLoader::Load().saveVersion, 1);
}

// With nothing cached, Clear itself puts a default box in place, so the later Load finds one and
// never sees the stored 3.
TEST_F(SaveBoxTest, ClearBeforeLoadMakesADefaultBoxWithoutReading) {
    PlayerPrefs::SetInt("saveVersion", 3);
    SaveBoxLoader::Clear();
    EXPECT_EQ(SaveBoxLoader::Load(), SaveBox{});
}

TEST_F(SaveBoxTest, ClearAfterLoadKeepsTheLoadedValues) {
    PlayerPrefs::SetInt("saveVersion", 3);
    SaveBoxLoader::Load().coins = 12;
    // The store is emptied so that the 3 and the 12 can only come from the box that Clear left
    // alone.
    PlayerPrefs::DeleteAll();
    SaveBoxLoader::Clear();
    EXPECT_EQ(SaveBoxLoader::Load().saveVersion, 3);
    EXPECT_EQ(SaveBoxLoader::Load().coins, 12);
}

TEST_F(SaveBoxTest, WriteCachedWritesTheBoxAndFlushes) {
    PlayerPrefs::SetInt("gears", 8);
    SaveBoxLoader::WriteCached(); // nothing cached yet: loads first, so the stored value survives
    EXPECT_EQ(PlayerPrefs::GetInt("gears", -1), 8);
    EXPECT_EQ(store->Count(), 15u);
    EXPECT_EQ(store->SaveCount(), 1);
}

TEST_F(SaveBoxTest, StaticResetForgetsTheCachedBox) {
    SaveBoxLoader::Load().coins = 4;
    Platform::Context::Current().Reset();
    // The 4 was never written, so a fresh load gives 0; a box that survived the reset would still
    // show 4.
    EXPECT_EQ(SaveBoxLoader::Load().coins, 0);
}

} // namespace
