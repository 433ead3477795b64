#pragma once
// The durable end of the local analytics service: an SQLite file in the data folder with one
// row per design event (order, time, session, id) and the custom dimensions last set.
//
// Every append is its own committed transaction (WAL, synchronous=NORMAL): a process killed at
// any moment keeps every event appended before, in order, and never a torn row. Each opening
// of the file is a new session (a row of "sessions"). Text reaches SQLite only as bound
// parameters. See docs/analytics-sink.md for reading it with the sqlite3 tool. Main thread only.
//
// It lives in the platform, the one layer that links SQLite; the local analytics service of the
// services library writes through it.
#include "Platform/Core/Result.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Platform {

class AnalyticsEventFile {
public:
    // One design event as stored.
    struct Row {
        std::int64_t seq = 0;
        std::string time;
        std::int64_t session = 0;
        std::string designId;
        friend bool operator==(const Row&, const Row&) = default;
    };

    // File name inside the data folder.
    static constexpr const char* kFileName = "analytics.sqlite";

    // Opens (creating when missing) the file and starts a session; fails with the reason when
    // the file cannot be used as an event file.
    static Result<std::unique_ptr<AnalyticsEventFile>> Open(const std::filesystem::path& aFile);

    ~AnalyticsEventFile();
    AnalyticsEventFile(const AnalyticsEventFile&) = delete;
    AnalyticsEventFile& operator=(const AnalyticsEventFile&) = delete;

    // False (with the reason logged once) when the row could not be written.
    bool AppendDesignEvent(std::string_view aEventId);
    bool SetCustomDimension(int aSlot, std::string_view aValue);

    std::int64_t Session() const { return _session; }

    // Every design event of aFile in the order it was appended, read through a read-only
    // connection of its own (also while a game writes to the file).
    static Result<std::vector<Row>> ReadEvents(const std::filesystem::path& aFile);

private:
    AnalyticsEventFile(sqlite3* aDb, std::int64_t aSession, sqlite3_stmt* aInsertEvent, sqlite3_stmt* aSetDimension);
    bool Step(sqlite3_stmt* aStatement, const char* aWhat);

    sqlite3* _db = nullptr; // owned
    std::int64_t _session = 0;
    sqlite3_stmt* _insertEvent = nullptr;  // owned
    sqlite3_stmt* _setDimension = nullptr; // owned
    bool _reportedFailure = false;
};

} // namespace Platform
