// Stopping the game from outside: an interrupt or terminate request ends the loop as closing the
// window does, so the run logs its closing line, exits 0 and leaves the preferences store saved
// (its write-ahead log checkpointed into the database). The binary comes from STUBWERK_BINARY,
// else the "stubwerk" beside this test program; without either the test is skipped.
#include "Support/MachineSkip.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string StubwerkBinary() {
    if (const char* set = std::getenv("STUBWERK_BINARY"); set && *set) return set;
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    const std::filesystem::path beside = self.parent_path() / "stubwerk";
    return std::filesystem::is_regular_file(beside, error) ? beside.string() : std::string();
}

class StubwerkStopTest : public ::testing::TestWithParam<int> {};

TEST_P(StubwerkStopTest, ASignalStopsTheRunCleanlyAndSavesTheStore) {
    const std::string binary = StubwerkBinary();
    if (binary.empty()) MACHINE_SKIP() << "no stubwerk binary: set STUBWERK_BINARY";
    char folder[] = "/tmp/stubwerk-stop-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::filesystem::path dir(folder);
    const std::string log = (dir / "out.log").string();

    // Headless without --frames runs until told to stop.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out >= 0) {
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
        }
        execl(binary.c_str(), binary.c_str(), "--headless", "--data-dir", folder, static_cast<char*>(nullptr));
        _exit(127);
    }
    // Stop it once the first level has loaded, well past the start-up's first writes to the
    // store, however long a busy machine takes to get there (the log goes to unbuffered stderr).
    bool loaded = false;
    for (int i = 0; i < 6000 && !loaded; ++i) {
        std::stringstream sofar;
        sofar << std::ifstream(log).rdbuf();
        loaded = sofar.str().find("Scene `Level_01` loaded") != std::string::npos;
        if (!loaded) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(kill(pid, GetParam()), 0);
    EXPECT_TRUE(loaded) << "the first level never loaded";
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);

    std::stringstream output;
    output << std::ifstream(log).rdbuf();
    ASSERT_TRUE(WIFEXITED(status)) << output.str();
    EXPECT_EQ(WEXITSTATUS(status), 0) << output.str();
    EXPECT_NE(output.str().find("Stopped after "), std::string::npos) << output.str();
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.sqlite"));
    std::error_code error;
    const auto walSize = std::filesystem::file_size(dir / "prefs.sqlite-wal", error);
    EXPECT_TRUE(error || walSize == 0) << "the store was not saved and closed: " << walSize << " bytes of log left";
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Signals, StubwerkStopTest, ::testing::Values(SIGINT, SIGTERM),
                         [](const ::testing::TestParamInfo<int>& aInfo) {
                             return std::string(aInfo.param == SIGINT ? "Interrupt" : "Terminate");
                         });

} // namespace
