#include "Platform/Audio/Audio.h"

#include "Platform/Audio/NullAudioDevice.h"
#include "Platform/Core/StaticState.h"
#include "Platform/Loop/PlayerLoop.h"

#include <memory>

namespace Platform {
namespace {
struct AudioState {
    IAudioDevice* installed = nullptr; // non-owning: the program owns its backend
    std::unique_ptr<NullAudioDevice> fallback;
    std::uint64_t generation = 1;
    bool hookAdded = false;
    PlayerLoop::HookId hook = 0;
};

AudioState& S() {
    // Never destroyed: audio sources may be freed during static destruction, after this
    // function's statics would otherwise be gone, and they still ask for the device generation.
    static AudioState& state = *new AudioState;
    static const bool registered = [] {
        RegisterStaticReset("Platform::Audio", [] { Audio::Reset(); });
        return true;
    }();
    (void)registered;
    return state;
}
} // namespace

void Audio::Install(IAudioDevice& aDevice) {
    AudioState& s = S();
    if (s.installed == &aDevice) return;
    s.installed = &aDevice;
    ++s.generation;
    if (!s.hookAdded) {
        s.hookAdded = true;
        s.hook = PlayerLoop::AddHook(LoopPhase::EndOfFrame, [] { Audio::device().Update(); });
    }
}

void Audio::Uninstall() {
    AudioState& s = S();
    if (!s.installed) return;
    s.installed = nullptr;
    ++s.generation;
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

void Audio::Reset() {
    AudioState& s = S();
    s.installed = nullptr;
    s.fallback.reset(); // a fresh stand-in with no records
    ++s.generation;
    // The player loop's own reset drops every hook; removing ours by id here could hit a hook
    // added after that reset under a reused id.
    s.hookAdded = false;
    s.hook = 0;
}

} // namespace Platform
