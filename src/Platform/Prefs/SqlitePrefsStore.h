#pragma once
// Preferences store in one SQLite database file: a single table from key to kind and value.
//
// Durability rule (write-through): every Set*/Delete* is its own committed transaction in WAL
// mode with synchronous=NORMAL. A commit is atomic, so a process killed at any moment leaves
// each key with either its old or its new value, never a torn one, and every completed write
// survives the kill. Save() additionally checkpoints the WAL into the database file and syncs
// both, so what was written before a Save() also survives a power loss or an OS crash.
//
// Keys and values only ever reach SQLite as bound parameters; no SQL is built from text.
// Main thread only.
#include "Platform/Core/Result.h"
#include "Platform/Prefs/IPrefsStore.h"

#include <filesystem>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace Platform {

class SqlitePrefsStore final : public IPrefsStore {
public:
    // Opens the database at aFile, creating it when missing. A file that is not a readable
    // preferences database is renamed aside (the file name plus ".corrupt-<time>") with a
    // logged error, and a fresh database is started in its place. Fails, with the reason, only
    // when no database can be used at that path at all (no permission, locked by another
    // process, disk failure); the caller then falls back to a memory store.
    static Result<std::unique_ptr<SqlitePrefsStore>> Open(const std::filesystem::path& aFile);

    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    int GetInt(std::string_view aKey, int aDefault) const override;
    float GetFloat(std::string_view aKey, float aDefault) const override;
    std::string GetString(std::string_view aKey, std::string_view aDefault) const override;

    void SetInt(std::string_view aKey, int aValue) override;
    void SetFloat(std::string_view aKey, float aValue) override;
    void SetString(std::string_view aKey, std::string_view aValue) override;

    bool HasKey(std::string_view aKey) const override;
    void DeleteKey(std::string_view aKey) override;
    void DeleteAll() override;
    void Save() override;

    const std::filesystem::path& FilePath() const { return _path; }

private:
    struct Statements;
    SqlitePrefsStore(std::filesystem::path aPath, sqlite3* aDb, std::unique_ptr<Statements> aStatements);

    // Binds the key (and for writes the kind) and steps the statement once; resets it afterwards.
    bool ExecWrite(sqlite3_stmt* aStatement, const char* aWhat);
    sqlite3_stmt* PrepareLookup(std::string_view aKey) const;

    std::filesystem::path _path;
    sqlite3* _db = nullptr; // owned; closed in the destructor
    std::unique_ptr<Statements> _statements;
};

} // namespace Platform
