#pragma once
// The platform backends the game runs on, chosen once at start-up:
//   headless -> NullWindow + NullRenderer (+ RecordingUiRenderer) + NullAudioDevice (no display or sound card needed);
//   otherwise SdlWindow (GLES 3.0) + GlesRenderer (+ GlesUiRenderer) + OpenAlAudioDevice, where audio falls back to
//   the null device with a warning when no sound output opens. Haptics: SdlHapticDevice where
//   the machine has a haptic device that rumbles, else the recording NullHapticDevice. Without a display the real set
//   fails with a clear error instead of silently running headless.
// Members are declared so they are destroyed audio first, then renderer, then window: the GL
// renderer needs the window's context until it is gone.
#include "Platform/Audio/IAudioDevice.h"
#include "Platform/Core/Result.h"
#include "Platform/Haptics/IHapticDevice.h"
#include "Platform/Input/InputState.h"
#include "Platform/Render/IRenderer.h"
#include "Platform/UI/IUiRenderer.h"
#include "Platform/Window/IWindow.h"

#include <memory>
#include <string>

namespace Platform {

struct Backends {
    std::unique_ptr<IWindow> window;
    std::unique_ptr<IRenderer> renderer;
    // The UI pass's backend (GLES in the window, the recording one headless); it draws in the
    // renderer's context, so it goes first.
    std::unique_ptr<UI::IUiRenderer> uiRenderer;
    std::unique_ptr<IAudioDevice> audio;
    std::unique_ptr<IHapticDevice> haptics;
    InputState input;
    bool headless = false;

    // One frame's platform part before the game updates: events into input.
    void PollInput() { input.Update(window->PollEvents()); }
};

// Every member is set on success. On failure nothing is kept (what was made is torn down in
// dependency order) and the reason was logged as an error too.
Result<Backends> CreateBackends(bool aHeadless, const WindowSettings& aSettings = {});

} // namespace Platform
