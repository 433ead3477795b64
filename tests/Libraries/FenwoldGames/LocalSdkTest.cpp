// The local SDKs: events kept in memory when the event file cannot be used, remote values from the data folder's
// remote_config.json, and the social SDK's start.
#include "ServicesFixture.h"

#include "Platform/Analytics/AnalyticsEventFile.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using Platform::AnalyticsEventFile;
using Zumbrat::LocalAnalyticsSdk;
using Zumbrat::ServiceSdks;

// Tests prepare the data folder, then install the local SDKs on it. The order matters, because the
// installation decides whether the event file can be used and which remote values will come.
class LocalSdkTest : public ServicesTest::ServicesFixture {
protected:
    void WriteRemote(const std::string& aText) const { temp.Write(LocalAnalyticsSdk::kRemoteConfigFileName, aText); }
    // Casting to a reference throws std::bad_cast if another analytics SDK is installed, so a
    // wrong set-up fails at once. Ask again after each InstallLocal, which puts a new SDK in
    // place.
    LocalAnalyticsSdk& Installed() const { return dynamic_cast<LocalAnalyticsSdk&>(ServiceSdks::Analytics()); }

    // Declared before dir because members are initialised in order of declaration and dir takes
    // its path from this one.
    TestSupport::TempDir temp{"stubwerk-sdk"};
    const std::filesystem::path dir = temp.path();
};

TEST_F(LocalSdkTest, AFileThatIsNotAnEventFileIsRefusedAndEventsStayInMemory) {
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the SDK opens the file.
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
    // Subscribing after the installation is still in time, because the values are announced on a
    // later frame.
    sdk.OnRemoteConfigsUpdated().Add([&] { ++updates; });
    EXPECT_FALSE(sdk.IsRemoteConfigsReady());
    RunFrames(4);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(sdk.IsRemoteConfigsReady());
    EXPECT_EQ(sdk.GetRemoteConfigsValueAsString("InterSetup", "d"), "0/7");
    EXPECT_EQ(sdk.GetRemoteConfigsValueAsString("Missing", "d"), "d");
    // The fallback is handed back as given, so a caller can pass no value and tell a missing key
    // from an empty text.
    EXPECT_EQ(sdk.GetRemoteConfigsValueAsString("Missing", std::nullopt), std::nullopt);
    // The content is written anew from the parsed values: the spaces in the source file are gone.
    EXPECT_EQ(sdk.GetRemoteConfigsContentAsString(), R"({"InterSetup":"0/7","Other":"x"})");
}

TEST_F(LocalSdkTest, AMalformedOrMissingRemoteFileMeansNoRemoteValues) {
    // In order: text cut off in the middle, an array instead of an object, a number as value, a
    // nested object, and no file. Only a flat object with text values is accepted.
    const char* const texts[] = {"{\"InterSetup\": ", "[\"0/7\"]", "{\"InterSetup\": 7}", "{\"a\": {\"b\": \"c\"}}",
                                 nullptr};
    for (const char* text : texts) {
        SCOPED_TRACE(text ? text : "no file");
        // Removes the file of the previous pass, without which the last case would still find one;
        // removing a file that is absent is no error.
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
        // A malformed file costs exactly one error, while a missing file is a normal state and
        // logs nothing. The earlier count is subtracted because the log grows over the passes.
        ASSERT_EQ(errors.size(), errorsBefore + (text ? 1 : 0));
        if (text) {
            EXPECT_NE(errors.back().find("remote_config.json"), std::string::npos) << errors.back();
        }
    }
}

} // namespace
