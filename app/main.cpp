// stubwerk: the game's entry point. Parses the command line, picks the backends (null ones with
// --headless), then runs the player loop: on a virtual 60 fps clock for --frames N (exact,
// repeatable runs for tests and benchmarks), on the real clock otherwise, until the window closes.
#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/App/CommandLine.h"
#include "Platform/Backends/Backends.h"
#include "Platform/Core/Time.h"
#include "Platform/Loop/Clock.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Prefs/PlayerPrefs.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Text/Format.h"

#include <cstdio>

namespace {

// Drives the framework from the engine's callbacks: the engine's per-frame step runs the
// framework's Execute phase and the fixed step its ExecuteFixed phase.
class FrameworkDriver final : public Platform::Behaviour {
public:
    void Start() override { A::Log("Framework driver started", "[stubwerk]"); }
    void Update() override { Hivekit::Core::KivEngine::Execute(); }
    void FixedUpdate() override { Hivekit::Core::KivEngine::ExecuteFixed(); }
};

constexpr double kVirtualFrameSeconds = 1.0 / 60.0;

} // namespace

int main(int argc, char** argv) {
    const Platform::CommandLineResult parsed = Platform::ParseCommandLine(argc, argv);
    if (parsed.shouldExit) {
        std::fputs(parsed.output.c_str(), parsed.exitStatus == 0 ? stdout : stderr);
        return parsed.exitStatus;
    }
    const Platform::CommandLineOptions& options = parsed.options;

    Platform::Backends backends = Platform::CreateBackends(options.headless);
    if (!backends) {
        std::fprintf(stderr, "stubwerk: %s\n", backends.error.c_str());
        return 1;
    }

    // Saved progress and settings; an unusable folder falls back to memory with a logged error.
    Platform::PlayerPrefs::Open(options.dataDir);

    auto host = Platform::GameObject::Create("Framework");
    host->AddComponent<FrameworkDriver>();

    long long frame = 0;
    auto finished = [&] {
        if (options.frames) return frame >= *options.frames;
        return backends.window->ShouldClose();
    };

    if (options.frames || options.headless) {
        // Virtual clock: every frame is exactly 1/60 s, whatever the machine does.
        while (!finished()) {
            backends.PollInput();
            Platform::PlayerLoop::RunFrame(kVirtualFrameSeconds);
            backends.window->SwapBuffers();
            ++frame;
        }
    } else {
        Platform::RealClock clock;
        while (!finished()) {
            backends.PollInput();
            Platform::PlayerLoop::RunFrame(clock);
            const glm::ivec2 size = backends.window->DrawableSize();
            backends.renderer->BeginFrame(size.x, size.y);
            backends.renderer->EndFrame();
            backends.window->SwapBuffers();
            ++frame;
        }
    }

    Platform::PlayerPrefs::Save();
    A::Log(Platform::Format("Stopped after {0} frames, {1:0.00} s of game time", frame, Platform::Time::time()),
               "[stubwerk]");
    return 0;
}
