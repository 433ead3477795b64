/*
 * Builds the set of platform objects for a run, either all null or recording ones, or the real
 * window, renderers, sound and haptics. The real set is made in dependency order, since the
 * renderers need the window's context. A failure in the display, window or renderers ends the
 * whole attempt through Refuse, whereas sound and haptics fall back to null devices and start-up
 * goes on.
 */
#include "Platform/Backends/Backends.h"

#include "Platform/Audio/NullAudioDevice.h"
#include "Platform/Audio/OpenAlAudioDevice.h"
#include "Platform/Haptics/NullHapticDevice.h"
#include "Platform/Haptics/SdlHapticDevice.h"
#include "Platform/Log/Debug.h"
#include "Platform/Render/GlesRenderer.h"
#include "Platform/Render/NullRenderer.h"
#include "Platform/UI/GlesUiRenderer.h"
#include "Platform/UI/RecordingUiRenderer.h"
#include "Platform/Window/NullWindow.h"
#include "Platform/Window/SdlWindow.h"

#include <cstdlib>

namespace Platform {
namespace {

// Takes the partial set by value, so the caller's objects move in here and are gone before the
// error is returned. Members not made yet are null, and resetting those does nothing.
Error Refuse(Backends aPartial, std::string aError) {
    Debug::LogError(aError);
    // Tear down in dependency order before handing back the failure.
    aPartial.haptics.reset();
    aPartial.audio.reset();
    aPartial.uiRenderer.reset();
    aPartial.renderer.reset();
    aPartial.window.reset();
    return Fail(std::move(aError));
}

} // namespace

Result<Backends> CreateBackends(bool aHeadless, const WindowSettings& aSettings) {
    Backends b;
    b.headless = aHeadless;
    if (aHeadless) {
        b.window = std::make_unique<NullWindow>();
        [[maybe_unused]] const Result<void> opened = b.window->Open(aSettings); // the null window always opens
        b.renderer = std::make_unique<NullRenderer>();
        b.uiRenderer = std::make_unique<UI::RecordingUiRenderer>();
        b.audio = std::make_unique<NullAudioDevice>();
        b.haptics = std::make_unique<NullHapticDevice>();
        return b;
    }

#if defined(__linux__) && !defined(__ANDROID__)
    // Either variable is enough, and one set to an empty string counts as unset.
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland))
        return Refuse(std::move(b), "No display available: neither DISPLAY nor WAYLAND_DISPLAY is set (run with --headless, or under a display server such as Xvfb)");
#endif
    // Window and renderer stay in locals until both are final. If a step before the hand-over
    // fails, b holds neither and the locals are destroyed in reverse order, the renderer ahead of
    // its window.
    auto window = std::make_unique<SdlWindow>();
    if (const Result<void> opened = window->Open(aSettings); !opened)
        return Refuse(std::move(b), "Window not opened: " + opened.error());

    Result<std::unique_ptr<GlesRenderer>> renderer = GlesRenderer::Create();
    if (!renderer) return Refuse(std::move(b), "Renderer not started: " + renderer.error());
    // A software rasteriser pays for every sample of every pixel: it cannot keep the frame rate
    // with multisampling, so its window is made again without.
    if (renderer.value()->IsSoftwareRasterizer() && window->Samples() > 0) {
        renderer.value().reset(); // before its context goes
        // The settings are const, so a copy carries the change; everything but the sample count
        // stays as requested. The same window object is opened a second time, and a fresh renderer
        // is then created against its new context.
        WindowSettings single = aSettings;
        single.samples = 0;
        if (const Result<void> opened = window->Open(single); !opened)
            return Refuse(std::move(b), "Window not opened: " + opened.error());
        renderer = GlesRenderer::Create();
        if (!renderer) return Refuse(std::move(b), "Renderer not started: " + renderer.error());
    }
    // From here b owns both, so a UI renderer failure below lets Refuse release the renderer
    // before the window.
    b.window = std::move(window);
    b.renderer = std::move(renderer).value();
    Result<std::unique_ptr<UI::GlesUiRenderer>> uiRenderer = UI::GlesUiRenderer::Create();
    if (!uiRenderer) return Refuse(std::move(b), "UI renderer not started: " + uiRenderer.error());
    b.uiRenderer = std::move(uiRenderer).value();

    // The Result declared in the condition is also in scope in the else branch, which is how the
    // warning can quote its error.
    if (Result<std::unique_ptr<OpenAlAudioDevice>> audio = OpenAlAudioDevice::Open()) {
        b.audio = std::move(audio).value();
    } else {
        Debug::LogWarning("Sound is off: " + audio.error());
        b.audio = std::make_unique<NullAudioDevice>();
    }
    // Most machines have no rumble: the null device stands in without a word.
    if (Result<std::unique_ptr<SdlHapticDevice>> haptics = SdlHapticDevice::Open())
        b.haptics = std::move(haptics).value();
    else
        b.haptics = std::make_unique<NullHapticDevice>();
    return b;
}

} // namespace Platform
