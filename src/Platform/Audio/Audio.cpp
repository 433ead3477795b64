#include "Platform/Audio/Audio.h"

#include "Platform/Audio/NullAudioDevice.h"
#include "Platform/Core/Context.h"
#include "Platform/Loop/PlayerLoop.h"

#include <memory>

namespace Platform {
namespace {
struct AudioState {
    IAudioDevice* installed = nullptr; // non-owning: the program owns its backend
    std::unique_ptr<NullAudioDevice> fallback;
    // From the process-wide serial: sources and clips kept from an older context never take
    // their handles for this context's devices.
    std::uint64_t generation = Context::NewSerial();
    bool hookAdded = false;
    PlayerLoop::HookId hook = 0;
};

// Audio sources freed after this state (later in the context's end) make a fresh one when they
// ask for the generation, which matches none of their handles.
AudioState& S() { return Context::Current().Get<AudioState>(); }
} // namespace

void Audio::Install(IAudioDevice& aDevice) {
    AudioState& s = S();
    if (s.installed == &aDevice) return;
    s.installed = &aDevice;
    s.generation = Context::NewSerial();
    if (!s.hookAdded) {
        s.hookAdded = true;
        s.hook = PlayerLoop::AddHook(LoopPhase::EndOfFrame, [] { Audio::device().Update(); });
    }
}

void Audio::Uninstall() {
    AudioState& s = S();
    if (!s.installed) return;
    s.installed = nullptr;
    s.generation = Context::NewSerial();
    if (s.hookAdded) {
        PlayerLoop::RemoveHook(s.hook);
        s.hookAdded = false;
    }
}

IAudioDevice& Audio::device() {
    AudioState& s = S();
    if (s.installed) return *s.installed;
    return fallbackDevice();
}

bool Audio::hasInstalledDevice() { return S().installed != nullptr; }

NullAudioDevice& Audio::fallbackDevice() {
    AudioState& s = S();
    if (!s.fallback) s.fallback = std::make_unique<NullAudioDevice>();
    return *s.fallback;
}

std::uint64_t Audio::deviceGeneration() { return S().generation; }

Audio::Installation::Installation(IAudioDevice& aDevice) : _device(&aDevice) { Audio::Install(aDevice); }

Audio::Installation::~Installation() {
    if (S().installed == _device) Audio::Uninstall();
}

} // namespace Platform
