// File-level behaviour of the SQLite store: values persist across reopening, a process killed
// while writing loses nothing it flushed and tears nothing, and an unreadable file is moved
// aside for a fresh store. Also the facade's Open and fallback.
#include "Platform/Core/Context.h"
#include "Platform/Prefs/MemoryPrefsStore.h"
#include "Platform/Prefs/PlayerPrefs.h"
#include "Platform/Prefs/SqlitePrefsStore.h"
#include "Support/StaticsFixture.h"
#include "Support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class SqlitePrefsFileTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        dir = tempDir.path();
        // Only the path is set here. Each test decides what lies there before the store is opened.
        file = dir / "prefs.sqlite";
    }
    // Lists the files that Open has moved aside, known by the start of their names. The test
    // folder is fresh, so whatever is found comes from the running test.
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind("prefs.sqlite.corrupt-", 0) == 0) out.push_back(e.path());
        return out;
    }
    TestSupport::TempDir tempDir{"stubwerk-prefsfile"};
    fs::path dir;
    fs::path file;
};

TEST_F(SqlitePrefsFileTest, ValuesPersistAcrossReopening) {
    {
        auto opened = Platform::SqlitePrefsStore::Open(file);
        ASSERT_TRUE(opened) << opened.error();
        auto& store = opened.value();
        store->SetInt("i", 12);
        store->SetFloat("f", 0.25f);
        store->SetString("t", "text");
        // No Save(): every write is committed on its own.
    }
    // The first store was destroyed at the end of its block, so these values can only come from
    // the file.
    auto opened = Platform::SqlitePrefsStore::Open(file);
    ASSERT_TRUE(opened) << opened.error();
    auto& store = opened.value();
    EXPECT_EQ(store->GetInt("i", 0), 12);
    EXPECT_EQ(store->GetFloat("f", 0), 0.25f);
    EXPECT_EQ(store->GetString("t", ""), "text");
    EXPECT_TRUE(AsideFiles().empty());
}

// The value of slot k at generation g: long enough to span several database pages, and
// self-describing, so a torn write shows as a mismatch.
std::string SlotValue(int aSlot, int aGeneration) {
    const std::string head = std::to_string(aSlot) + ":" + std::to_string(aGeneration) + ":";
    // The letter depends on both numbers: slot 2 at generation 5 gives (2 * 7 + 5) % 26 = 19, so
    // "2:5:" is followed by 9000 times 't'. The next generation uses the next letter, so a mix of
    // two neighbouring generations cannot match either.
    return head + std::string(9000, static_cast<char>('a' + (aSlot * 7 + aGeneration) % 26));
}

// Reads the generation from the head, then rebuilds the full text from it and compares, which
// checks all 9000 letters too. Text without two colons is refused before stoi sees it. aGeneration
// is set even when the final comparison fails, so use it only after a true result.
bool ParseSlotValue(const std::string& aText, int aSlot, int& aGeneration) {
    const auto first = aText.find(':');
    const auto second = aText.find(':', first + 1);
    if (first == std::string::npos || second == std::string::npos) return false;
    if (std::stoi(aText.substr(0, first)) != aSlot) return false;
    aGeneration = std::stoi(aText.substr(first + 1, second - first - 1));
    return aText == SlotValue(aSlot, aGeneration);
}

TEST_F(SqlitePrefsFileTest, AProcessKilledMidWriteLosesNothingFlushedAndTearsNothing) {
    constexpr int kSlots = 8;
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    // The store is not yet open here: an SQLite connection must not be carried across a fork. The
    // child opens its own, and the parent opens the file only after the child is gone.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        auto opened = Platform::SqlitePrefsStore::Open(file);
        // The child leaves through _exit, so it never returns into the test runner and never runs
        // the destructors of the copied fixture, which include that of the temporary folder both
        // processes use.
        if (!opened) ::_exit(2);
        auto& store = opened.value();
        // Writes until it is killed. The order matters to the checks below: all slots of a
        // generation first, then the counter.
        for (int generation = 1;; ++generation) {
            for (int slot = 0; slot < kSlots; ++slot)
                store->SetString("slot" + std::to_string(slot), SlotValue(slot, generation));
            store->SetInt("generation", generation);
            // Saving only every fourth generation leaves writes in between that were committed but
            // not yet flushed when the kill comes.
            if (generation % 4 == 0) {
                store->Save();
                // Report the flushed generation only after Save() has returned.
                if (::write(pipeFds[1], &generation, sizeof generation) != sizeof generation) ::_exit(3);
            }
        }
    }
    ::close(pipeFds[1]);
    // The parent has closed its write end, so the child holds the only one left. If the child dies
    // early, read returns 0 and the loop ends rather than waiting forever. Otherwise the reports
    // run 4, 8, 12 and so on, and the tenth, 40, ends it.
    int flushed = 0;
    int reported = 0;
    while (flushed < 40 && ::read(pipeFds[0], &reported, sizeof reported) == sizeof reported) flushed = reported;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(pipeFds[0]);
    // Death by signal shows that the child was still writing when it was killed. The number
    // printed is the raw wait status, not the exit code.
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended by itself, status " << status;
    ASSERT_GE(flushed, 40);

    auto opened = Platform::SqlitePrefsStore::Open(file);
    ASSERT_TRUE(opened) << opened.error();
    auto& store = opened.value();
    const int generation = store->GetInt("generation", -1);
    // The child keeps writing between its last report and the kill, so the counter may be ahead of
    // the report but never behind it.
    EXPECT_GE(generation, flushed);
    for (int slot = 0; slot < kSlots; ++slot) {
        SCOPED_TRACE(slot);
        int slotGeneration = 0;
        ASSERT_TRUE(ParseSlotValue(store->GetString("slot" + std::to_string(slot), ""), slot, slotGeneration));
        // Slots are written before the generation counter, so each is at least that new.
        EXPECT_GE(slotGeneration, generation);
        // If the kill comes during generation 43, the counter reads 42, the first slots may hold
        // 43 and the rest still hold 42. No slot can be two ahead, since the counter is written
        // before the next round begins.
        EXPECT_LE(slotGeneration, generation + 1);
    }
    EXPECT_TRUE(AsideFiles().empty());
    EXPECT_TRUE(Messages(Platform::LogType::Error).empty());
}

TEST_F(SqlitePrefsFileTest, AFileThatIsNotADatabaseIsMovedAsideAndAFreshStoreStarts) {
    {
        // The inner block closes the stream, so all the bytes are in the file before the store
        // opens it.
        std::ofstream out(file, std::ios::binary);
        out << "this is certainly not an SQLite database, just some bytes of another program\n";
        for (int i = 0; i < 200; ++i) out << "garbage line " << i << '\n';
    }
    auto opened = Platform::SqlitePrefsStore::Open(file);
    ASSERT_TRUE(opened) << opened.error();
    auto& store = opened.value();
    EXPECT_FALSE(store->HasKey("x"));
    store->SetInt("x", 1);
    EXPECT_EQ(store->GetInt("x", 0), 1);

    const auto aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    std::ifstream in(aside[0], std::ios::binary);
    std::string firstLine;
    std::getline(in, firstLine);
    // The old first line proves that the file was moved with its content and not overwritten.
    EXPECT_THAT(firstLine, HasSubstr("not an SQLite database"));
    const auto errors = Messages(Platform::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("moved it to"));
}

TEST_F(SqlitePrefsFileTest, ADatabaseWithAnotherLayoutIsMovedAsideToo) {
    // A valid database whose "prefs" table has another shape, as another program might leave it.
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs (name TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
        // Closed before the store opens the same file. Its header is that of a real database, so
        // only a look at the table can tell that it does not fit.
        sqlite3_close(db);
    }
    auto opened = Platform::SqlitePrefsStore::Open(file);
    ASSERT_TRUE(opened) << opened.error();
    auto& store = opened.value();
    store->SetString("k", "v");
    EXPECT_EQ(store->GetString("k", ""), "v");
    EXPECT_EQ(AsideFiles().size(), 1u);
    EXPECT_EQ(Messages(Platform::LogType::Error).size(), 1u);
}

TEST_F(SqlitePrefsFileTest, FacadeOpensTheFileInTheDataFolderCreatingIt) {
    const fs::path dataDir = dir / "nested" / "data";
    // Neither folder level exists yet, so Open has to create both.
    EXPECT_EQ(Platform::PlayerPrefs::GetInt("k", 3), 3); // the memory store before Open
    ASSERT_TRUE(Platform::PlayerPrefs::Open(dataDir));
    Platform::PlayerPrefs::SetInt("k", 9);
    Platform::PlayerPrefs::Save();
    EXPECT_TRUE(fs::exists(dataDir / Platform::PlayerPrefs::kFileName));
    Platform::PlayerPrefs::Reset(); // closes the file, back to memory
    EXPECT_FALSE(Platform::PlayerPrefs::HasKey("k"));
    // The memory store did not know the key, so the 9 read below comes from the file.
    ASSERT_TRUE(Platform::PlayerPrefs::Open(dataDir));
    EXPECT_EQ(Platform::PlayerPrefs::GetInt("k", 0), 9);
}

TEST_F(SqlitePrefsFileTest, FacadeFallsBackToMemoryWhenTheFolderIsUnusable) {
    // A regular file stands where a parent folder is needed, so creating the data folder fails
    // whatever rights the test runs with.
    const fs::path blocker = dir / "a-file";
    std::ofstream(blocker) << "x";
    EXPECT_FALSE(Platform::PlayerPrefs::Open(blocker / "data"));
    // Checks the actual type of the current store; the pointer form of dynamic_cast gives null on
    // a mismatch.
    EXPECT_NE(dynamic_cast<Platform::MemoryPrefsStore*>(&Platform::PlayerPrefs::Store()), nullptr);
    Platform::PlayerPrefs::SetInt("k", 4);
    EXPECT_EQ(Platform::PlayerPrefs::GetInt("k", 0), 4);
    EXPECT_FALSE(Messages(Platform::LogType::Error).empty());
}

TEST_F(SqlitePrefsFileTest, StaticResetInstallsAFreshMemoryStore) {
    Platform::PlayerPrefs::SetString("k", "v");
    Platform::Context::Current().Reset();
    EXPECT_FALSE(Platform::PlayerPrefs::HasKey("k"));
}

} // namespace
