// The analytics event file: rows in order, committed as they are appended, one session per
// opening, text only as bound parameters, and a file of another kind refused.
#include "Platform/Analytics/AnalyticsEventFile.h"
#include "Support/StaticsFixture.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

namespace {

using Platform::AnalyticsEventFile;

// (session, design id) of each row.
std::vector<std::pair<std::int64_t, std::string>> Events(const std::filesystem::path& aFile) {
    std::vector<std::pair<std::int64_t, std::string>> events;
    auto rows = AnalyticsEventFile::ReadEvents(aFile);
    // A failed read comes back as an empty list, so callers see it as a wrong count and not as an
    // error text.
    if (!rows) return events;
    for (const AnalyticsEventFile::Row& row : rows.value()) events.emplace_back(row.session, row.designId);
    return events;
}

class AnalyticsEventFileTest : public TestSupport::StaticsFixture {
protected:
    // Declaration order matters here: file is built from dir, and dir from temp.
    TestSupport::TempDir temp{"stubwerk-events"};
    const std::filesystem::path dir = temp.path();
    const std::filesystem::path file = dir / AnalyticsEventFile::kFileName;
};

TEST_F(AnalyticsEventFileTest, RowsAreInOrderOneSessionPerOpeningAndVisibleToAnotherReaderAtOnce) {
    using Events_ = std::vector<std::pair<std::int64_t, std::string>>;
    // Both runs open the same file, and the first run's handle goes out of scope before the second
    // opens. The session number therefore has to continue from what is stored in the file.
    for (int run = 0; run < 2; ++run) {
        auto opened = AnalyticsEventFile::Open(file);
        ASSERT_TRUE(opened) << opened.error();
        EXPECT_EQ(opened.value()->Session(), run + 1);
        ASSERT_TRUE(opened.value()->AppendDesignEvent("LevelStart:level_id1"));
        // The second run's text holds both kinds of quotes and a semicolon. It must come back
        // unchanged, which it would not if it were pasted into the SQL.
        ASSERT_TRUE(opened.value()->AppendDesignEvent(run == 0 ? "GameStarted" : "it's \"quoted\"; DROP TABLE x"));
        ASSERT_TRUE(opened.value()->SetCustomDimension(2, "v" + std::to_string(run)));
        // Committed: another connection sees the rows while this one is still open.
        EXPECT_EQ(Events(file).size(), static_cast<std::size_t>(2 * (run + 1)));
    }
    EXPECT_EQ(Events(file),
              (Events_{{1, "LevelStart:level_id1"},
                       {1, "GameStarted"},
                       {2, "LevelStart:level_id1"},
                       {2, "it's \"quoted\"; DROP TABLE x"}}));
    const auto rows = AnalyticsEventFile::ReadEvents(file);
    ASSERT_TRUE(rows);
    // The time comes from a clock, so only its shape is checked: 24 characters, ending in Z.
    EXPECT_EQ(rows.value().front().time.size(), std::string("2026-12-27T17:40:00.123Z").size());
    EXPECT_EQ(rows.value().front().time.back(), 'Z');

    // The last value of each dimension, with the session that set it.
    sqlite3* db = nullptr;
    // Read-only, so this connection can neither create the file nor change it.
    ASSERT_EQ(sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT slot, value, session FROM custom_dimensions", -1, &statement, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(statement, 0), 2);
    // The text pointer is valid only until the next step or finalize, so the row is checked before
    // the statement moves on.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)), "v1");
    EXPECT_EQ(sqlite3_column_int64(statement, 2), 2);
    // Both runs wrote slot 2. No second row means that v1 replaced v0.
    EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
    // The statement goes first, as sqlite3_close refuses to close a connection that still has one.
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

TEST_F(AnalyticsEventFileTest, AFileOfAnotherKindIsRefusedWithItsName) {
    // The stream is a temporary, so the text is flushed and the file closed before Open looks at
    // it.
    std::ofstream(file) << "not a database, just text that is long enough to be read as a header";
    const auto opened = AnalyticsEventFile::Open(file);
    ASSERT_FALSE(opened);
    EXPECT_NE(opened.error().find(file.string()), std::string::npos) << opened.error();
    // A missing file is a failed read, not a file without events.
    EXPECT_FALSE(AnalyticsEventFile::ReadEvents(dir / "missing.sqlite"));
}

} // namespace
