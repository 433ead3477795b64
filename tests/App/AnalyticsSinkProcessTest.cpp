// The game as a whole process keeps its analytics events in the data folder's event file: run
// headless with a remote_config.json until the first level has loaded and the remote value has
// been applied, kill it without warning, and the start-up's events are in the file, in order.
// A second run on the same folder is a new session without FirstLaunch.
#include "Platform/Analytics/AnalyticsEventFile.h"
#include "Support/MachineSkip.h"
#include "Support/StubwerkProcess.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// "session:design id" of every row, in the order the rows were appended; empty while the file
// cannot be read yet.
std::vector<std::string> Rows(const std::filesystem::path& aFile) {
    std::vector<std::string> rows;
    const auto read = Platform::AnalyticsEventFile::ReadEvents(aFile);
    if (!read) return rows;
    for (const auto& row : read.value()) rows.push_back(std::to_string(row.session) + ":" + row.designId);
    return rows;
}

std::string ReadText(const std::filesystem::path& aFile) {
    std::stringstream text;
    text << std::ifstream(aFile).rdbuf();
    return text.str();
}

// Starts the game headless on aDir, waits (generously) until aDone holds, then kills it.
// False when aDone never held.
bool RunUntilThenKill(const std::string& aBinary, const std::filesystem::path& aDir, const std::function<bool()>& aDone) {
    const std::string log = (aDir / "out.log").string();
    const std::string dir = aDir.string();
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out >= 0) {
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
        }
        execl(aBinary.c_str(), aBinary.c_str(), "--headless", "--data-dir", dir.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    bool done = false;
    for (int i = 0; i < 12000 && !done; ++i) {
        done = aDone();
        if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    return done;
}

TEST(AnalyticsSinkProcessTest, TheStartUpEventsSurviveAKillInTrackingOrder) {
    const std::string binary = TestSupport::StubwerkBinary();
    if (binary.empty()) MACHINE_SKIP() << "no stubwerk binary: set STUBWERK_BINARY";
    const TestSupport::TempDir temp{"stubwerk-sink"};
    const std::filesystem::path dir = temp.path();
    temp.Write("remote_config.json", R"({"InterSetup": "0/7"})");
    const std::filesystem::path sink = dir / "analytics.sqlite";

    const bool firstDone = RunUntilThenKill(binary, dir, [&] {
        const std::string log = ReadText(dir / "out.log");
        return log.find("Scene `Level_01` loaded") != std::string::npos &&
            log.find("IsUseDelay: False, Delay: 7 sec.") != std::string::npos && Rows(sink).size() >= 3;
    });
    ASSERT_TRUE(firstDone) << ReadText(dir / "out.log");
    EXPECT_EQ(Rows(sink), (std::vector<std::string>{"1:LevelStart:level_id1", "1:GameStarted", "1:FirstLaunch"}));

    // The same folder again: a new session, and not the first launch any more.
    const bool secondDone = RunUntilThenKill(binary, dir, [&] {
        return ReadText(dir / "out.log").find("Scene `Level_01` loaded") != std::string::npos && Rows(sink).size() >= 5;
    });
    ASSERT_TRUE(secondDone) << ReadText(dir / "out.log");
    EXPECT_EQ(Rows(sink),
              (std::vector<std::string>{"1:LevelStart:level_id1", "1:GameStarted", "1:FirstLaunch", "2:LevelStart:level_id1",
                                        "2:GameStarted"}));
}

} // namespace
