// The local SDKs: the analytics event file, remote values from the data folder's
// remote_config.json, and the social SDK's start.
#include "ServicesFixture.h"

#include "Platform/Analytics/AnalyticsEventFile.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

namespace {

using Platform::AnalyticsEventFile;
using Zumbrat::LocalAnalyticsSdk;
using Zumbrat::ServiceSdks;

struct Row {
    std::int64_t session;
    std::string id;
    friend bool operator==(const Row&, const Row&) = default;
    friend std::ostream& operator<<(std::ostream& aOut, const Row& aRow) { return aOut << aRow.session << ":" << aRow.id; }
};

// The rows of a table read through its own connection, in the order the query gives.
std::vector<Row> ReadRows(const std::filesystem::path& aFile, const char* aSql) {
    std::vector<Row> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(aFile.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, aSql, -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            rows.push_back({sqlite3_column_int64(statement, 0), reinterpret_cast<const char*>(sqlite3_column_text(statement, 1))});
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

class LocalSdkTest : public ServicesTest::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        char folder[] = "/tmp/stubwerk-sdk-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        dir = folder;
    }
    void TearDown() override {
        ServicesFixture::TearDown();
        std::filesystem::remove_all(dir);
    }
    void WriteRemote(const std::string& aText) const {
        std::ofstream(dir / LocalAnalyticsSdk::kRemoteConfigFileName) << aText;
    }
    LocalAnalyticsSdk& Installed() const { return dynamic_cast<LocalAnalyticsSdk&>(ServiceSdks::Analytics()); }

    std::filesystem::path dir;
};

TEST_F(LocalSdkTest, EventsAreRowsInOrderOneSessionPerOpeningVisibleToAnotherReaderAtOnce) {
    const auto file = dir / AnalyticsEventFile::kFileName;
    for (int run = 0; run < 2; ++run) {
        auto opened = AnalyticsEventFile::Open(file);
        ASSERT_TRUE(opened) << opened.error();
        EXPECT_EQ(opened.value()->Session(), run + 1);
        ASSERT_TRUE(opened.value()->AppendDesignEvent("LevelStart:level_id1"));
        ASSERT_TRUE(opened.value()->AppendDesignEvent(run == 0 ? "GameStarted" : "it's \"quoted\"; DROP TABLE x"));
        ASSERT_TRUE(opened.value()->SetCustomDimension(2, "v" + std::to_string(run)));
        // Committed: another connection sees the rows while this one is still open.
        EXPECT_EQ(ReadRows(file, "SELECT session, design_id FROM design_events ORDER BY seq").size(),
                  static_cast<std::size_t>(2 * (run + 1)));
    }
    EXPECT_EQ(ReadRows(file, "SELECT session, design_id FROM design_events ORDER BY seq"),
              (std::vector<Row>{{1, "LevelStart:level_id1"}, {1, "GameStarted"}, {2, "LevelStart:level_id1"},
                                {2, "it's \"quoted\"; DROP TABLE x"}}));
    EXPECT_EQ(ReadRows(file, "SELECT session, value FROM custom_dimensions WHERE slot = 2"), (std::vector<Row>{{2, "v1"}}));
}

TEST_F(LocalSdkTest, AFileThatIsNotAnEventFileIsRefusedAndEventsStayInMemory) {
    std::ofstream(dir / AnalyticsEventFile::kFileName) << "not a database, just text that is long enough to be read";
    ServiceSdks::InstallLocal(dir);
    EXPECT_FALSE(Installed().HasFile());
    Installed().NewDesignEvent("GameStarted");
    EXPECT_EQ(Installed().Sink(), (std::vector<std::string>{"GameStarted"}));
    EXPECT_FALSE(Messages(Platform::LogType::Error).empty());
}

TEST_F(LocalSdkTest, RemoteValuesFromTheDataFolderAreReadyOnALaterFrame) {
    WriteRemote(R"({"InterSetup": "0/7", "Other": "x"})");
    ServiceSdks::InstallLocal(dir);
    LocalAnalyticsSdk& sdk = Installed();
    EXPECT_TRUE(sdk.HasFile());
    int updates = 0;
    sdk.OnRemoteConfigsUpdated().Add([&] { ++updates; });
    EXPECT_FALSE(sdk.IsRemoteConfigsReady());
    RunFrames(4);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(sdk.IsRemoteConfigsReady());
    EXPECT_EQ(sdk.GetRemoteConfigsValueAsString("InterSetup", "d"), "0/7");
    EXPECT_EQ(sdk.GetRemoteConfigsValueAsString("Missing", "d"), "d");
    EXPECT_EQ(sdk.GetRemoteConfigsValueAsString("Missing", std::nullopt), std::nullopt);
    EXPECT_EQ(sdk.GetRemoteConfigsContentAsString(), R"({"InterSetup":"0/7","Other":"x"})");
}

TEST_F(LocalSdkTest, AMalformedOrMissingRemoteFileMeansNoRemoteValues) {
    const char* const texts[] = {"{\"InterSetup\": ", "[\"0/7\"]", "{\"InterSetup\": 7}", "{\"a\": {\"b\": \"c\"}}", nullptr};
    for (const char* text : texts) {
        SCOPED_TRACE(text ? text : "no file");
        std::filesystem::remove(dir / LocalAnalyticsSdk::kRemoteConfigFileName);
        if (text) WriteRemote(text);
        const std::size_t errorsBefore = Messages(Platform::LogType::Error).size();
        ServiceSdks::InstallLocal(dir);
        int updates = 0;
        Installed().OnRemoteConfigsUpdated().Add([&] { ++updates; });
        RunFrames(5);
        EXPECT_EQ(updates, 0);
        EXPECT_FALSE(Installed().IsRemoteConfigsReady());
        const auto errors = Messages(Platform::LogType::Error);
        ASSERT_EQ(errors.size(), errorsBefore + (text ? 1 : 0));
        if (text) {
            EXPECT_NE(errors.back().find("remote_config.json"), std::string::npos) << errors.back();
        }
    }
}

} // namespace
