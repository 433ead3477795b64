#include "Platform/Backends/Backends.h"

#include "Platform/Audio/NullAudioDevice.h"
#include "Platform/Audio/OpenAlAudioDevice.h"
#include "Platform/Haptics/NullHapticDevice.h"
#include "Platform/Haptics/SdlHapticDevice.h"
#include "Platform/Log/Debug.h"
#include "Platform/Render/GlesRenderer.h"
#include "Platform/Render/NullRenderer.h"
#include "Platform/Window/NullWindow.h"
#include "Platform/Window/SdlWindow.h"

#include <cstdlib>

namespace Platform {
namespace {

Backends Fail(Backends aPartial, std::string aError) {
    Debug::LogError(aError);
    // Tear down in dependency order before handing back the failure.
    aPartial.haptics.reset();
    aPartial.audio.reset();
    aPartial.renderer.reset();
    aPartial.window.reset();
    aPartial.error = std::move(aError);
    return aPartial;
}

} // namespace

Backends CreateBackends(bool aHeadless, const WindowSettings& aSettings) {
    Backends b;
    b.headless = aHeadless;
    if (aHeadless) {
        b.window = std::make_unique<NullWindow>();
        b.window->Open(aSettings);
        b.renderer = std::make_unique<NullRenderer>();
        b.audio = std::make_unique<NullAudioDevice>();
        b.haptics = std::make_unique<NullHapticDevice>();
        return b;
    }

#if defined(__linux__) && !defined(__ANDROID__)
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland))
        return Fail(std::move(b), "No display available: neither DISPLAY nor WAYLAND_DISPLAY is set (run with --headless, or under a display server such as Xvfb)");
#endif
    auto window = std::make_unique<SdlWindow>();
    if (!window->Open(aSettings)) return Fail(std::move(b), "Window not opened: " + window->LastError());

    std::string error;
    auto renderer = GlesRenderer::Create(error);
    if (!renderer) return Fail(std::move(b), "Renderer not started: " + error);
    // A software rasteriser pays for every sample of every pixel: it cannot keep the frame rate
    // with multisampling, so its window is made again without.
    if (renderer->IsSoftwareRasterizer() && window->Samples() > 0) {
        renderer.reset(); // before its context goes
        WindowSettings single = aSettings;
        single.samples = 0;
        if (!window->Open(single)) return Fail(std::move(b), "Window not opened: " + window->LastError());
        renderer = GlesRenderer::Create(error);
        if (!renderer) return Fail(std::move(b), "Renderer not started: " + error);
    }
    b.window = std::move(window);
    b.renderer = std::move(renderer);

    b.audio = OpenAlAudioDevice::Open(error);
    if (!b.audio) {
        Debug::LogWarning("Sound is off: " + error);
        b.audio = std::make_unique<NullAudioDevice>();
    }
    b.haptics = SdlHapticDevice::Open();
    if (!b.haptics) b.haptics = std::make_unique<NullHapticDevice>();
    return b;
}

} // namespace Platform
