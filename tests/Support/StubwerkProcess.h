#pragma once
// Runs the game binary as a whole process for tests. The binary comes from STUBWERK_BINARY, else
// it is the "stubwerk" beside the test program (both are built into the same folder).
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace TestSupport {

// Empty when there is no binary to run.
inline std::string StubwerkBinary() {
    if (const char* set = std::getenv("STUBWERK_BINARY"); set && *set) return set;
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    const std::filesystem::path beside = self.parent_path() / "stubwerk";
    return std::filesystem::is_regular_file(beside, error) ? beside.string() : std::string();
}

struct ProcessRun {
    int exitStatus = -1; // -1: it did not exit normally
    std::string output;  // standard output and error, interleaved
};

// Runs aShellCommand (the caller quotes its words) and collects what it prints.
inline ProcessRun RunCommand(const std::string& aShellCommand) {
    ProcessRun run;
    FILE* pipe = popen((aShellCommand + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    if (WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
    return run;
}

} // namespace TestSupport
