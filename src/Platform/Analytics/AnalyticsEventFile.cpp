/*
 * Stores design events and custom dimensions in an SQLite file and reads the events back. Open
 * works in a fixed order: journal settings, tables, a session row, then the two prepared
 * statements that the object owns until destruction. Each write binds the parameters of one
 * statement and hands it to Step, which runs it and readies it for reuse. ReadEvents shares no
 * state with an open object.
 */
#include "Platform/Analytics/AnalyticsEventFile.h"

#include "Platform/Log/Debug.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

namespace Platform {

namespace {

// IF NOT EXISTS lets each opening run this over an existing file without touching its rows.
// AUTOINCREMENT keeps seq and session numbers from being reused even after rows are deleted. The
// slot is the primary key, so a dimension has at most one row.
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS sessions ("
                                " session INTEGER PRIMARY KEY AUTOINCREMENT,"
                                " started TEXT NOT NULL);"
                                "CREATE TABLE IF NOT EXISTS design_events ("
                                " seq INTEGER PRIMARY KEY AUTOINCREMENT,"
                                " time TEXT NOT NULL,"
                                " session INTEGER NOT NULL,"
                                " design_id TEXT NOT NULL);"
                                "CREATE TABLE IF NOT EXISTS custom_dimensions ("
                                " slot INTEGER PRIMARY KEY,"
                                " value TEXT NOT NULL,"
                                " session INTEGER NOT NULL,"
                                " time TEXT NOT NULL);";

constexpr const char* kInsertSessionSql = "INSERT INTO sessions (started) VALUES (?1)";
constexpr const char* kInsertEventSql = "INSERT INTO design_events (time, session, design_id) VALUES (?1, ?2, ?3)";
constexpr const char* kSetDimensionSql =
    "INSERT OR REPLACE INTO custom_dimensions (slot, value, session, time) VALUES (?1, ?2, ?3, ?4)";

// UTC with milliseconds, e.g. "2026-12-27T17:40:00.123Z": sorts as text, reads in sqlite3.
std::string NowText() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char buffer[40];
    const std::size_t length = std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S", &parts);
    std::snprintf(buffer + length, sizeof buffer - length, ".%03dZ", static_cast<int>(millis));
    return buffer;
}

// A default string_view has a null data pointer, which SQLite would bind as NULL and the NOT NULL
// columns would refuse, so empty text is bound instead. SQLITE_TRANSIENT makes SQLite copy the
// text, needed because NowText() passes a temporary that dies before the statement is stepped.
int BindText(sqlite3_stmt* aStatement, int aIndex, std::string_view aText) {
    static const char kEmpty[] = "";
    return sqlite3_bind_text64(aStatement, aIndex, aText.data() ? aText.data() : kEmpty, aText.size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8);
}

std::string Why(sqlite3* aDb, const std::string& aWhat) {
    return aWhat + ": " + (aDb ? sqlite3_errmsg(aDb) : "out of memory");
}

} // namespace

Result<std::unique_ptr<AnalyticsEventFile>> AnalyticsEventFile::Open(const std::filesystem::path& aFile) {
    sqlite3* db = nullptr;
    const std::string file = aFile.string();
    // A failed open usually still yields a handle; it supplies the error text and must be closed.
    // Closing null does nothing.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        const std::string why = Why(db, file);
        sqlite3_close(db);
        return Fail(why);
    }
    // Builds the message before closing, because the error text belongs to the connection.
    auto fail = [&](const char* aWhat) {
        const std::string why = Why(db, file + ": " + aWhat);
        sqlite3_close(db);
        return Fail(why);
    };
    sqlite3_busy_timeout(db, 2000);
    // The journal mode persists in the file, but synchronous belongs to the connection and must be
    // set on each opening.
    if (sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail("journal set-up");
    if (sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) return fail("tables");

    sqlite3_stmt* session = nullptr;
    if (sqlite3_prepare_v2(db, kInsertSessionSql, -1, &session, nullptr) != SQLITE_OK) return fail("session");
    BindText(session, 1, NowText());
    const int stepped = sqlite3_step(session);
    sqlite3_finalize(session);
    if (stepped != SQLITE_DONE) return fail("session");
    // Must be read before another insert on this connection, which would replace the id.
    const std::int64_t sessionId = sqlite3_last_insert_rowid(db);

    sqlite3_stmt* insertEvent = nullptr;
    sqlite3_stmt* setDimension = nullptr;
    if (sqlite3_prepare_v2(db, kInsertEventSql, -1, &insertEvent, nullptr) != SQLITE_OK) return fail("statements");
    if (sqlite3_prepare_v2(db, kSetDimensionSql, -1, &setDimension, nullptr) != SQLITE_OK) {
        // sqlite3_close refuses a connection that still has unfinalized statements, so this one is
        // released before fail closes it.
        sqlite3_finalize(insertEvent);
        return fail("statements");
    }
    return std::unique_ptr<AnalyticsEventFile>(new AnalyticsEventFile(db, sessionId, insertEvent, setDimension));
}

AnalyticsEventFile::AnalyticsEventFile(sqlite3* aDb, std::int64_t aSession, sqlite3_stmt* aInsertEvent,
                                       sqlite3_stmt* aSetDimension)
    : _db(aDb), _session(aSession), _insertEvent(aInsertEvent), _setDimension(aSetDimension) {}

AnalyticsEventFile::~AnalyticsEventFile() {
    sqlite3_finalize(_insertEvent);
    sqlite3_finalize(_setDimension);
    sqlite3_close(_db);
}

bool AnalyticsEventFile::AppendDesignEvent(std::string_view aEventId) {
    BindText(_insertEvent, 1, NowText());
    sqlite3_bind_int64(_insertEvent, 2, _session);
    BindText(_insertEvent, 3, aEventId);
    return Step(_insertEvent, "design event");
}

bool AnalyticsEventFile::SetCustomDimension(int aSlot, std::string_view aValue) {
    sqlite3_bind_int(_setDimension, 1, aSlot);
    BindText(_setDimension, 2, aValue);
    sqlite3_bind_int64(_setDimension, 3, _session);
    BindText(_setDimension, 4, NowText());
    return Step(_setDimension, "custom dimension");
}

// Reset must follow each step, successful or not, because SQLite refuses to bind to a statement
// that was stepped and not reset. Both kinds of write share the failure flag, so after one failed
// event a failed dimension is no longer logged by this object.
bool AnalyticsEventFile::Step(sqlite3_stmt* aStatement, const char* aWhat) {
    const int result = sqlite3_step(aStatement);
    sqlite3_reset(aStatement);
    sqlite3_clear_bindings(aStatement);
    if (result == SQLITE_DONE) return true;
    if (!_reportedFailure) {
        _reportedFailure = true;
        Debug::LogError("[AnalyticsEventFile] " + Why(_db, std::string("The analytics file could not keep a ") + aWhat));
    }
    return false;
}

Result<std::vector<AnalyticsEventFile::Row>> AnalyticsEventFile::ReadEvents(const std::filesystem::path& aFile) {
    sqlite3* db = nullptr;
    const std::string file = aFile.string();
    // Without the create flag a missing file is an error rather than a new empty database.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        const std::string why = Why(db, file);
        sqlite3_close(db);
        return Fail(why);
    }
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT seq, time, session, design_id FROM design_events ORDER BY seq", -1, &statement,
                           nullptr) != SQLITE_OK) {
        const std::string why = Why(db, file);
        sqlite3_close(db);
        return Fail(why);
    }
    std::vector<Row> rows;
    int stepped = SQLITE_ROW;
    while ((stepped = sqlite3_step(statement)) == SQLITE_ROW) {
        auto text = [&](int aColumn) {
            // The column pointer is valid only until the next step, so the text is copied at once.
            const unsigned char* value = sqlite3_column_text(statement, aColumn);
            return value ? std::string(reinterpret_cast<const char*>(value)) : std::string();
        };
        rows.push_back(Row{sqlite3_column_int64(statement, 0), text(1), sqlite3_column_int64(statement, 2), text(3)});
    }
    sqlite3_finalize(statement);
    // The loop also ends on an error; the rows gathered so far are then discarded, so a caller
    // gets the complete list or a failure.
    if (stepped != SQLITE_DONE) {
        const std::string why = Why(db, file);
        sqlite3_close(db);
        return Fail(why);
    }
    sqlite3_close(db);
    return rows;
}

} // namespace Platform
