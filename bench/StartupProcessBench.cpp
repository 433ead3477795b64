// Start-up to the first lobby as a whole process: `stubwerk --headless --frames N --data-dir DIR`
// on a fresh data folder each time, so every run is a first start (store created, save-version
// wipe, pools, first level, lobby). N is the number of 1/60 s frames the start-up takes to reach
// the lobby, counted once in-process beforehand, so the process stops right at the lobby; a run
// that does not end in the lobby fails the benchmark. The time covers everything a player waits
// for: process start, reading the start scene and its templates, and the frames themselves.
//
// The binary comes from STUBWERK_BINARY, else it is the "stubwerk" built beside this program.
#include "Platform/Core/Context.h"
#include "Platform/Loading/SceneLoader.h"
#include "Platform/Log/Debug.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Scene/SceneManager.h"
#include "Scripts/Core/GameTypes.h"
#include "Scripts/StateMachine/StateManager.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

std::string StubwerkBinary() {
    if (const char* set = std::getenv("STUBWERK_BINARY"); set && *set) return set;
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    const std::filesystem::path beside = self.parent_path() / "stubwerk";
    return std::filesystem::is_regular_file(beside, error) ? beside.string() : std::string();
}

// Frames of 1/60 s from loading the start scene to the lobby, in-process; -1 when it never gets there.
int FramesToLobby() {
    Platform::Context::Current().Reset();
    Platform::Debug::SetEchoToStderr(false); // after the reset, which turns the echo back on
    Zumbrat::RegisterGameTypes();
    Platform::SceneLoader::LoadStartScene("Main");
    int frames = -1;
    for (int frame = 1; frame <= 600; ++frame) {
        Platform::PlayerLoop::RunFrame(1.0 / 60.0);
        const auto states = Platform::SceneManager::FindObjectOfType<Zumbrat::StateManager>();
        if (states && states->CurrentStateName() == StateEnum::LobbyState) {
            frames = frame;
            break;
        }
    }
    Platform::Context::Current().Reset();
    return frames;
}

struct RunResult {
    bool exitedCleanly = false;
    std::string output;
};

// Runs the binary with the given arguments (no shell), collecting stdout and stderr together.
RunResult Run(const std::string& aBinary, const std::vector<std::string>& aArguments) {
    RunResult result;
    int fds[2];
    if (::pipe(fds) != 0) return result;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return result;
    }
    if (child == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::dup2(fds[1], STDERR_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(aBinary.c_str()));
        for (const auto& argument : aArguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(aBinary.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    std::array<char, 4096> buffer{};
    for (ssize_t n; (n = ::read(fds[0], buffer.data(), buffer.size())) > 0;)
        result.output.append(buffer.data(), static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    result.exitedCleanly = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

void BM_StartupToLobbyProcess(benchmark::State& aState) {
    const std::string binary = StubwerkBinary();
    if (binary.empty()) {
        aState.SkipWithError("no stubwerk binary: set STUBWERK_BINARY");
        return;
    }
    const int frames = FramesToLobby();
    if (frames < 0) {
        aState.SkipWithError("the start-up did not reach the lobby in-process");
        return;
    }
    char folder[] = "/tmp/stubwerk-bench-XXXXXX";
    if (::mkdtemp(folder) == nullptr) {
        aState.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path root(folder);
    long long runs = 0;
    for (auto _ : aState) {
        aState.PauseTiming();
        const std::filesystem::path dataDir = root / std::to_string(runs++);
        aState.ResumeTiming();

        const RunResult run =
            Run(binary, {"--headless", "--frames", std::to_string(frames), "--data-dir", dataDir.string()});

        aState.PauseTiming();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
        const bool inLobby = run.output.find("in state LobbyState") != std::string::npos;
        aState.ResumeTiming();
        if (!run.exitedCleanly || !inLobby) {
            aState.SkipWithError("the process did not end cleanly in the lobby");
            break;
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    aState.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_StartupToLobbyProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
