// The game as a whole process: `stubwerk --headless --frames 120` reaches the lobby and exits 0.
// The binary comes from STUBWERK_BINARY, else it is the "stubwerk" beside this test program (both
// are built into the same folder); without either the test is skipped.
#include "Support/MachineSkip.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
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

TEST(StubwerkProcessTest, AHeadlessRunOf120FramesReachesTheLobbyAndExitsCleanly) {
    const std::string binary = StubwerkBinary();
    if (binary.empty()) MACHINE_SKIP() << "no stubwerk binary: set STUBWERK_BINARY";
    ASSERT_EQ(binary.find('\''), std::string::npos) << "a quote in the binary's path";

    char folder[] = "/tmp/stubwerk-process-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    // Both paths are ours (the environment's binary path and a fresh temporary folder), each
    // passed as one quoted word.
    const std::string command = "'" + binary + "' --headless --frames 120 --data-dir '" + folder + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 4096> buffer{};
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
    const int status = pclose(pipe);
    std::filesystem::remove_all(folder);

    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    EXPECT_NE(output.find("<b>Stubwerk</b> v1.4.0"), std::string::npos) << output;
    EXPECT_NE(output.find("Saved Version = 0; Game = 1"), std::string::npos) << output;
    EXPECT_NE(output.find("Stopped after 120 frames, 2.00 s of game time, in state LobbyState"), std::string::npos)
        << output;
}

} // namespace
