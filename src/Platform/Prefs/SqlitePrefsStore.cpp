/*
 * Stores preferences in a single SQLite table, one row per key with a kind number and a value.
 * Open configures and checks the connection, creates the table and prepares four statements that
 * later calls reuse; a file with bad content is renamed away and opening is tried once more. Each
 * operation binds its statement, steps it and lets a scope guard reset it, so a statement serves
 * one call at a time. Failed writes are logged, while failed reads look like a missing key.
 */
#include "Platform/Prefs/SqlitePrefsStore.h"

#include "Platform/Log/Debug.h"
#include "Platform/Prefs/PrefsTextNumber.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <limits>
#include <string>
#include <system_error>
#include <utility>

namespace Platform {

namespace {

// The value column has no declared type, so SQLite keeps each value as it was bound. With integer
// affinity a float 2.0 would come back as an integer and fail the type check in GetFloat.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value NOT NULL"
    ") WITHOUT ROWID";

constexpr const char* kLookupSql = "SELECT kind, value FROM prefs WHERE key = ?1";
// The key is the primary key, so a second set replaces the whole row, kind included.
constexpr const char* kSetSql = "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)";
constexpr const char* kDeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAllSql = "DELETE FROM prefs";

// A failed open is either about the file's content (then the file is moved aside and a fresh
// database started) or about access to it (then the file is left alone: it may be healthy).
enum class OpenFailure { None, BadContent, NoAccess };

// The low byte of an extended result code is its primary code: SQLITE_CORRUPT_INDEX is 779, and
// 779 & 0xff is 11, SQLITE_CORRUPT. Codes not listed, such as busy or permission errors, count as
// access trouble so that a possibly healthy file is not renamed.
OpenFailure Classify(int aCode) {
    switch (aCode & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_ERROR:   // e.g. a table of that name with other columns
    case SQLITE_FORMAT:
    case SQLITE_SCHEMA:
    case SQLITE_MISMATCH:
        return OpenFailure::BadContent;
    default:
        return OpenFailure::NoAccess;
    }
}

// sqlite3_bind_text binds SQL NULL for a null pointer, which an empty string_view may carry.
// The column's text as a view into the row; empty when the value is not text. Valid until the
// statement steps or resets.
std::string_view ColumnText(sqlite3_stmt* aRow, int aColumn) {
    if (sqlite3_column_type(aRow, aColumn) != SQLITE_TEXT) return {};
    // The type check above comes first because SQLite's column readers can convert values. The
    // length comes from the column, so text with embedded zero bytes stays whole.
    const auto* text = static_cast<const char*>(sqlite3_column_blob(aRow, aColumn));
    const int size = sqlite3_column_bytes(aRow, aColumn);
    return text ? std::string_view(text, static_cast<std::size_t>(size)) : std::string_view();
}

int BindText(sqlite3_stmt* aStatement, int aIndex, std::string_view aText) {
    static const char kEmpty[] = "";
    const char* data = aText.data() ? aText.data() : kEmpty;
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view need not outlive this call. The
    // explicit size means no terminator is needed.
    return sqlite3_bind_text64(aStatement, aIndex, data, aText.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// Clears a statement after use so the next call starts from a clean slate.
struct StatementUse {
    sqlite3_stmt* statement;
    // Runs after the return value has been built, so column views are still valid while a result
    // is copied or parsed. The reset also ends the read that a stepped lookup holds open, which
    // could otherwise keep a checkpoint from finishing.
    ~StatementUse() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

// UTC time as eight digits, a hyphen and six digits: 15 characters plus the terminator, well
// within the buffer.
std::string TimeSuffix() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &parts);
    return buffer;
}

std::filesystem::path WithSuffix(const std::filesystem::path& aFile, const std::string& aSuffix) {
    std::filesystem::path result = aFile;
    result += aSuffix;
    return result;
}

// Renames the database and its WAL side files aside; returns the new main path.
std::filesystem::path MoveAside(const std::filesystem::path& aFile, std::error_code& aError) {
    std::string suffix = ".corrupt-" + TimeSuffix();
    std::error_code ignored;
    // Two moves within one second would share a name, so a counter is added: first the plain
    // suffix, then "-1", then "-2". If the existence test itself fails it reports false and the
    // loop ends.
    for (int n = 1; std::filesystem::exists(WithSuffix(aFile, suffix), ignored); ++n)
        suffix = ".corrupt-" + TimeSuffix() + "-" + std::to_string(n);
    const std::filesystem::path target = WithSuffix(aFile, suffix);
    std::filesystem::rename(aFile, target, aError);
    // A WAL left under the old name would sit beside the fresh database. Renamed to the target
    // plus "-wal" and "-shm", the side files still match the moved database. Errors here are
    // dropped; aError reports the main rename.
    for (const char* side : {"-wal", "-shm"}) {
        const std::filesystem::path from = WithSuffix(aFile, side);
        if (std::filesystem::exists(from, ignored))
            std::filesystem::rename(from, WithSuffix(target, side), ignored);
    }
    return target;
}

bool Exec(sqlite3* aDb, const char* aSql, int& aCode, std::string& aMessage) {
    char* error = nullptr;
    aCode = sqlite3_exec(aDb, aSql, nullptr, nullptr, &error);
    if (aCode != SQLITE_OK) {
        // Copied before the free below, since SQLite allocated the text. sqlite3_free accepts
        // null, so both paths can call it.
        aMessage = error ? error : sqlite3_errstr(aCode);
        sqlite3_free(error);
        return false;
    }
    sqlite3_free(error);
    return true;
}

// Reads the one-text answer of a pragma such as journal_mode or quick_check.
bool PragmaText(sqlite3* aDb, const char* aSql, std::string& aAnswer, int& aCode, std::string& aMessage) {
    sqlite3_stmt* statement = nullptr;
    aCode = sqlite3_prepare_v2(aDb, aSql, -1, &statement, nullptr);
    if (aCode == SQLITE_OK) {
        // One step is enough, as one row is wanted. A row or a plain end both become SQLITE_OK, so
        // callers test for a single success code; with no row the answer is empty.
        aCode = sqlite3_step(statement);
        if (aCode == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            aAnswer = text ? reinterpret_cast<const char*>(text) : "";
            aCode = SQLITE_OK;
        } else if (aCode == SQLITE_DONE) {
            aAnswer.clear();
            aCode = SQLITE_OK;
        }
    }
    // Read before the finalize, because the connection's message can change with later calls.
    if (aCode != SQLITE_OK) aMessage = sqlite3_errmsg(aDb);
    sqlite3_finalize(statement);
    return aCode == SQLITE_OK;
}

} // namespace

struct SqlitePrefsStore::Statements {
    sqlite3_stmt* lookup = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;

    // Finalizing null does nothing, so a set that was only partly prepared is released the same
    // way.
    ~Statements() {
        sqlite3_finalize(lookup);
        sqlite3_finalize(set);
        sqlite3_finalize(remove);
        sqlite3_finalize(removeAll);
    }

    // Needs the table to exist, since preparing resolves its columns. That also catches an
    // existing prefs table with other columns, which CREATE TABLE IF NOT EXISTS lets through. The
    // first failure stops the chain and its code is returned.
    int Prepare(sqlite3* aDb) {
        const unsigned flags = SQLITE_PREPARE_PERSISTENT;
        int code = sqlite3_prepare_v3(aDb, kLookupSql, -1, flags, &lookup, nullptr);
        if (code == SQLITE_OK) code = sqlite3_prepare_v3(aDb, kSetSql, -1, flags, &set, nullptr);
        if (code == SQLITE_OK) code = sqlite3_prepare_v3(aDb, kDeleteSql, -1, flags, &remove, nullptr);
        if (code == SQLITE_OK) code = sqlite3_prepare_v3(aDb, kDeleteAllSql, -1, flags, &removeAll, nullptr);
        return code;
    }
};

// The second attempt happens only after the first found bad content and the file was moved aside;
// access errors return at once. Each step runs only if those before it succeeded, so code and
// message describe the first failure.
Result<std::unique_ptr<SqlitePrefsStore>> SqlitePrefsStore::Open(const std::filesystem::path& aFile) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3* db = nullptr;
        int code = sqlite3_open_v2(aFile.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        // SQLite can fail without giving a handle, for example when out of memory; the text then
        // comes from the code alone.
        std::string message = code == SQLITE_OK ? "" : (db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
        std::string answer;
        bool ok = code == SQLITE_OK;
        if (ok) {
            sqlite3_extended_result_codes(db, 1);
            // Another instance may hold the file for a moment; wait rather than call it broken.
            sqlite3_busy_timeout(db, 2000);
            ok = PragmaText(db, "PRAGMA journal_mode=WAL", answer, code, message);
            // SQLite answers with the mode actually in force, so a refused switch is no error by
            // itself. SQLITE_CANTOPEN makes Classify treat it as an access problem and leave the
            // file alone.
            if (ok && answer != "wal") {
                ok = false;
                code = SQLITE_CANTOPEN;
                message = "journal mode stays '" + answer + "'";
            }
        }
        // In WAL mode this skips the sync at each commit: a power cut may lose the latest writes
        // but does not damage the database. Save() forces them to disk.
        if (ok) ok = Exec(db, "PRAGMA synchronous=NORMAL", code, message);
        if (ok) {
            ok = PragmaText(db, "PRAGMA quick_check", answer, code, message);
            // A healthy database answers with the single row "ok"; otherwise the first reported
            // problem goes into the message.
            if (ok && answer != "ok") {
                ok = false;
                code = SQLITE_CORRUPT;
                message = "integrity check: " + answer;
            }
        }
        if (ok) ok = Exec(db, kSchema, code, message);
        auto statements = std::make_unique<Statements>();
        if (ok) {
            code = statements->Prepare(db);
            ok = code == SQLITE_OK;
            if (!ok) message = sqlite3_errmsg(db);
        }
        if (ok) return std::unique_ptr<SqlitePrefsStore>(new SqlitePrefsStore(aFile, db, std::move(statements)));

        // The handle is closed even when opening failed, as SQLite requires, and before the file
        // is renamed or opened again.
        statements.reset();
        sqlite3_close_v2(db);

        const std::string where = "\"" + aFile.string() + "\"";
        if (attempt == 0 && Classify(code) == OpenFailure::BadContent) {
            std::error_code renameError;
            const std::filesystem::path aside = MoveAside(aFile, renameError);
            if (renameError) {
                return Fail("[PlayerPrefs] The preferences file " + where + " is unreadable (" + message +
                            ") and could not be moved aside (" + renameError.message() + ").");
            }
            Debug::LogError("[PlayerPrefs] The preferences file " + where + " is unreadable (" + message +
                            "); moved it to \"" + aside.string() + "\" and started a fresh store.");
            continue;
        }
        return Fail("[PlayerPrefs] Cannot open the preferences file " + where + " (" + message + ").");
    }
    return Fail("[PlayerPrefs] Cannot open the preferences file \"" + aFile.string() + "\".");
}

SqlitePrefsStore::SqlitePrefsStore(std::filesystem::path aPath, sqlite3* aDb, std::unique_ptr<Statements> aStatements)
    : _path(std::move(aPath)), _db(aDb), _statements(std::move(aStatements)) {}

SqlitePrefsStore::~SqlitePrefsStore() {
    _statements.reset(); // statements first: a connection with live statements does not close
    sqlite3_close_v2(_db);
}

// Callers create a StatementUse on the lookup statement first, so it is reset even when this
// returns null. A missing key, a failed bind and a failed step all return null and thus read as
// the default.
sqlite3_stmt* SqlitePrefsStore::PrepareLookup(std::string_view aKey) const {
    sqlite3_stmt* statement = _statements->lookup;
    if (BindText(statement, 1, aKey) != SQLITE_OK) return nullptr;
    return sqlite3_step(statement) == SQLITE_ROW ? statement : nullptr;
}

int SqlitePrefsStore::GetInt(std::string_view aKey, int aDefault) const {
    StatementUse use{_statements->lookup};
    sqlite3_stmt* row = PrepareLookup(aKey);
    if (!row) return aDefault;
    // Text is tried before the kind check, so a stored "1" reads as 1 while text such as "1.0"
    // gives the default.
    if (sqlite3_column_int(row, 0) == static_cast<int>(PrefsKind::Text))
        return PrefsTextNumber::ToInt(ColumnText(row, 1)).value_or(aDefault);
    if (sqlite3_column_int(row, 0) != static_cast<int>(PrefsKind::Int)) return aDefault;
    // Kind and value are separate columns, so a row changed elsewhere may disagree with itself;
    // such a row gives the default.
    if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) return aDefault;
    const sqlite3_int64 value = sqlite3_column_int64(row, 1);
    // A stored 3000000000 exceeds the int maximum of 2147483647 and gives the default instead of
    // wrapping to a negative number.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return aDefault;
    return static_cast<int>(value);
}

float SqlitePrefsStore::GetFloat(std::string_view aKey, float aDefault) const {
    StatementUse use{_statements->lookup};
    sqlite3_stmt* row = PrepareLookup(aKey);
    if (!row) return aDefault;
    if (sqlite3_column_int(row, 0) == static_cast<int>(PrefsKind::Text))
        return PrefsTextNumber::ToFloat(ColumnText(row, 1)).value_or(aDefault);
    if (sqlite3_column_int(row, 0) != static_cast<int>(PrefsKind::Float)) return aDefault;
    if (sqlite3_column_type(row, 1) != SQLITE_FLOAT) return aDefault;
    // SetFloat widened the value to double, which is exact, so narrowing it here restores the same
    // float.
    return static_cast<float>(sqlite3_column_double(row, 1));
}

std::string SqlitePrefsStore::GetString(std::string_view aKey, std::string_view aDefault) const {
    StatementUse use{_statements->lookup};
    sqlite3_stmt* row = PrepareLookup(aKey);
    if (!row || sqlite3_column_int(row, 0) != static_cast<int>(PrefsKind::Text)) return std::string(aDefault);
    // Without this check a Text row holding another type would come out as an empty string instead
    // of the default.
    if (sqlite3_column_type(row, 1) != SQLITE_TEXT) return std::string(aDefault);
    return std::string(ColumnText(row, 1));
}

// No transaction is opened around writes, so a step that ends with SQLITE_DONE has also committed.
// On failure the error is logged and the caller carries on.
bool SqlitePrefsStore::ExecWrite(sqlite3_stmt* aStatement, const char* aWhat) {
    const int code = sqlite3_step(aStatement);
    if (code == SQLITE_DONE) return true;
    Debug::LogError(std::string("[PlayerPrefs] ") + aWhat + " failed: " + sqlite3_errmsg(_db));
    return false;
}

void SqlitePrefsStore::SetInt(std::string_view aKey, int aValue) {
    sqlite3_stmt* statement = _statements->set;
    StatementUse use{statement};
    BindText(statement, 1, aKey);
    // The enum's numeric value goes into the file, so renumbering PrefsKind would change the
    // meaning of existing rows.
    sqlite3_bind_int(statement, 2, static_cast<int>(PrefsKind::Int));
    sqlite3_bind_int64(statement, 3, aValue);
    ExecWrite(statement, "SetInt");
}

void SqlitePrefsStore::SetFloat(std::string_view aKey, float aValue) {
    sqlite3_stmt* statement = _statements->set;
    StatementUse use{statement};
    BindText(statement, 1, aKey);
    sqlite3_bind_int(statement, 2, static_cast<int>(PrefsKind::Float));
    // SQLite turns a NaN into NULL, which the NOT NULL column refuses: the write is logged as
    // failed and the earlier entry stays.
    sqlite3_bind_double(statement, 3, static_cast<double>(aValue));
    ExecWrite(statement, "SetFloat");
}

void SqlitePrefsStore::SetString(std::string_view aKey, std::string_view aValue) {
    sqlite3_stmt* statement = _statements->set;
    StatementUse use{statement};
    BindText(statement, 1, aKey);
    sqlite3_bind_int(statement, 2, static_cast<int>(PrefsKind::Text));
    BindText(statement, 3, aValue);
    ExecWrite(statement, "SetString");
}

// Looks at the row's presence alone, so it can be true for a key whose GetInt gives the default.
bool SqlitePrefsStore::HasKey(std::string_view aKey) const {
    StatementUse use{_statements->lookup};
    return PrepareLookup(aKey) != nullptr;
}

void SqlitePrefsStore::DeleteKey(std::string_view aKey) {
    sqlite3_stmt* statement = _statements->remove;
    StatementUse use{statement};
    BindText(statement, 1, aKey);
    // Deleting a missing key changes no rows and still counts as success.
    ExecWrite(statement, "DeleteKey");
}

void SqlitePrefsStore::DeleteAll() {
    sqlite3_stmt* statement = _statements->removeAll;
    StatementUse use{statement};
    ExecWrite(statement, "DeleteAll");
}

void SqlitePrefsStore::Save() {
    // Every write is already committed; the checkpoint syncs the WAL and then the database file.
    const int code = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
    // A full checkpoint waits for other connections up to the busy timeout set in Open. If it
    // fails, the writes remain in the WAL.
    if (code != SQLITE_OK) Debug::LogError(std::string("[PlayerPrefs] Save failed: ") + sqlite3_errmsg(_db));
}

} // namespace Platform
