// stubwerk: the game's entry point. Parses the command line, picks the backends (null ones with
// --headless), opens the preferences store, loads the start scene (whose Game component runs the
// start-up and drives the framework), then runs the player loop: on a virtual 60 fps clock for
// --frames N (exact, repeatable runs for tests and benchmarks), on the real clock paced to the
// target frame rate otherwise, until the window closes. Each frame the window's pointer and
// touch events go to the UI (the touch stick, the buttons). Every way out after the store opened saves it first.
#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/App/CommandLine.h"
#include "Platform/Audio/Audio.h"
#include "Platform/Backends/Backends.h"
#include "Platform/Core/Context.h"
#include "Platform/Core/Time.h"
#include "Platform/Haptics/Haptics.h"
#include "Platform/Loading/SceneLoader.h"
#include "Platform/Loop/Clock.h"
#include "Platform/Loop/FramePacer.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Prefs/PlayerPrefs.h"
#include "Platform/Random/Random.h"
#include "Platform/Render/GuideOverlay.h"
#include "Platform/Render/Guides.h"
#include "Platform/Render/PixelBuffer.h"
#include "Platform/Render/SceneRenderer.h"
#include "Platform/Scene/ApplicationMessages.h"
#include "Platform/Scene/AsyncOperation.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Text/Format.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/UiPass.h"
#include "Libraries/FenwoldGames/Ad/AdWrapper.h"
#include "Libraries/FenwoldGames/Sdk/ServiceSdks.h"
#include "Scripts/Core/GameTypes.h"
#include "Scripts/StateMachine/StateManager.h"
#include "Scripts/Tools/DeveloperCommands.h"
#include "Scripts/Tools/DeveloperKeys.h"
#include "Scripts/UI/Controllers/ScriptedPointerDrag.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace {

constexpr double kVirtualFrameSeconds = 1.0 / 60.0;
// The game's only scene: "<assets>/Scenes/Main.scene.json".
constexpr const char* kStartScene = "Main";

// Set from a signal handler: an interrupt or a terminate request ends the loop like closing the
// window does, so the store is still saved.
volatile std::sig_atomic_t gStopRequested = 0;
extern "C" void RequestStop(int) { gStopRequested = 1; }

// The game-flow state the run ended in, for the closing line.
std::string FinalState() {
    const auto stateManager = Platform::SceneManager::FindObjectOfType<Zumbrat::StateManager>();
    if (!stateManager) return "none";
    return std::string(StateEnumName(stateManager->CurrentStateName()));
}

} // namespace

int main(int argc, char** argv) {
    // Owns every piece of engine, framework and game state for the run. Made first and ended
    // last: the scenes, caches and facades it holds go when main returns, newest first, after
    // the audio installation and the backends (nothing in it reaches a backend at its end).
    Platform::Context context;

    const Platform::CommandLineResult parsed = Platform::ParseCommandLine(argc, argv);
    if (parsed.shouldExit) {
        std::fputs(parsed.output.c_str(), parsed.exitStatus == 0 ? stdout : stderr);
        return parsed.exitStatus;
    }
    const Platform::CommandLineOptions& options = parsed.options;

    // STUBWERK_SEED="N" starts every random generator from N (Platform::Random::DefaultSeed), so a
    // run repeats exactly; a value that is not a seed would silently not, so it stops the run.
    if (const char* seed = std::getenv("STUBWERK_SEED"); seed && *seed && !Platform::Random::ParseSeed(seed)) {
        std::fprintf(stderr, "stubwerk: STUBWERK_SEED must be a whole number from -2147483648 to 2147483647, not \"%.32s\"\n",
                     seed);
        return 2;
    }

    // Installed before the window: SDL then keeps these handlers instead of its own.
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);

#if defined(__SANITIZE_ADDRESS__)
    // Display and sound drivers keep allocations they never free, at start and while drawing:
    // with a window nothing is leak-checked. Headless runs, which the tests make, stay checked.
    if (!options.headless) __lsan_disable();
#endif
    Platform::Result<Platform::Backends> created = Platform::CreateBackends(options.headless);
    if (!created) {
        std::fprintf(stderr, "stubwerk: %s\n", created.error().c_str());
        return 1;
    }
    Platform::Backends& backends = created.value();

    // Sound sources play on this device until main returns (sources freed later never reach it).
    const Platform::Audio::Installation audioInstallation(*backends.audio);
    const Platform::Haptics::Installation hapticsInstallation(*backends.haptics);

    // The scene is drawn once per frame from inside the player loop (after LateUpdate).
    Platform::SceneRenderer::Install(*backends.renderer, [&backends] { return backends.window->DrawableSize(); });
    // The canvases are drawn over it, after the scene's present and before the swap.
    Platform::UI::UiPass::Install(*backends.uiRenderer, [&backends] { return backends.window->DrawableSize(); });

    // Saved progress and settings; an unusable folder falls back to memory with a logged error.
    Platform::PlayerPrefs::Open(options.dataDir);
    // Analytics events go to the data folder's event file; remote values come from its
    // remote_config.json when there is one. Nothing talks to a network.
    Zumbrat::ServiceSdks::InstallLocal(options.dataDir);

    Zumbrat::RegisterGameTypes();
    const std::shared_ptr<Platform::AsyncOperation> startScene = Platform::SceneLoader::LoadStartScene(kStartScene);

    // Developer aids for runs nobody watches: STUBWERK_SCRIPTED_DRAG="START,FRAMES" taps at frame
    // START (tap-to-play in the lobby), then drags the touch stick round a circle for FRAMES
    // frames; with --frames N,
    // STUBWERK_SCREENSHOT_DIR keeps the last frame drawn as last_frame.ppm there.
    const std::optional<Zumbrat::ScriptedPointerDrag> scriptedDrag =
        Zumbrat::ScriptedPointerDrag::Parse(std::getenv("STUBWERK_SCRIPTED_DRAG"));
    const char* screenshotDir = std::getenv("STUBWERK_SCREENSHOT_DIR");

    // Developer builds draw the designer guides as lines over the frame while F2 has them on;
    // other builds leave the guides to the null drawer.
    std::shared_ptr<Platform::GuideOverlay> guideOverlay;
    if (Zumbrat::DeveloperBuild::IsOn()) {
        guideOverlay = std::make_shared<Platform::GuideOverlay>();
        Platform::Guides::Install(guideOverlay);
    }

    long long frame = 0;
    auto pollInput = [&] {
        const std::span<const Platform::WindowEvent> events = backends.window->PollEvents();
        backends.input.Update(events);
        // The UI's pointers are dispatched at the start of the frame step.
        Platform::UI::EventSystem::Feed(events);
        // The engine's focus and pause messages reach the behaviours that listen for them (the
        // focus module). Losing the window's focus, or going to the background, also pauses the
        // application for the ad layer, as a phone's pause does.
        Platform::ApplicationMessages::Dispatch(events);
        for (const Platform::WindowEvent& event : events) {
            using Platform::WindowEventType;
            if (event.type == WindowEventType::FocusLost || event.type == WindowEventType::EnterBackground)
                Zumbrat::AdWrapper::ApplicationPaused(true);
            else if (event.type == WindowEventType::FocusGained || event.type == WindowEventType::EnterForeground)
                Zumbrat::AdWrapper::ApplicationPaused(false);
        }
        // Developer builds: F2 switches the guide overlay, F3 runs the next developer command.
        for (const Platform::WindowEvent& event : events) Zumbrat::DeveloperKeys::Handle(event, guideOverlay.get());
        // The scripted drag's pointer reaches the UI like the window's own.
        if (scriptedDrag) {
            if (const auto event = scriptedDrag->EventFor(frame, backends.window->DrawableSize())) {
                backends.input.Apply(*event);
                Platform::UI::EventSystem::Feed(std::span(&*event, 1));
            }
        }
    };
    // The frame read back before the swap, which hands the picture to the screen.
    auto present = [&] {
        if (screenshotDir && *screenshotDir && options.frames && frame + 1 == *options.frames) {
            Platform::PixelBuffer image;
            if (backends.renderer->ReadPixels(image)) image.WritePpm(std::string(screenshotDir) + "/last_frame.ppm");
        }
        backends.window->SwapBuffers();
    };
    // A start scene that cannot be read leaves nothing to run: stop with its error.
    auto finished = [&] {
        // Closing the window ends a counted run too, instead of leaving it to draw on unseen.
        if (startScene->failed() || gStopRequested || backends.window->ShouldClose()) return true;
        return options.frames && frame >= *options.frames;
    };

    if (options.frames || options.headless) {
        // Virtual clock: every frame is exactly 1/60 s, whatever the machine does.
        while (!finished()) {
            pollInput();
            Platform::PlayerLoop::RunFrame(kVirtualFrameSeconds);
            present();
            ++frame;
        }
    } else {
        // Real clock, paced to the game's target frame rate: the swap only waits for the
        // display when vsync is on, and a faster display would set the pace otherwise.
        Platform::RealClock clock;
        Platform::FramePacer pacer(clock, &Platform::FramePacer::SleepThread);
        while (!finished()) {
            pollInput();
            Platform::PlayerLoop::RunFrame(clock);
            present();
            pacer.EndFrame(Platform::PlayerLoop::targetFrameRate());
            ++frame;
        }
    }

    Platform::PlayerPrefs::Save();
    Platform::UI::UiPass::Uninstall();
    Platform::SceneRenderer::Uninstall();
    if (startScene->failed()) {
        std::fprintf(stderr, "stubwerk: the start scene \"%s\" did not load: %s\n", kStartScene,
                     startScene->error().c_str());
        return 1;
    }
    A::Log(Platform::Format("Stopped after {0} frames, {1:0.00} s of game time, in state {2}", frame,
                            Platform::Time::time(), FinalState()),
           "[stubwerk]");
    return 0;
}
