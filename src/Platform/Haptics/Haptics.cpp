#include "Platform/Haptics/Haptics.h"

#include "Platform/Core/Context.h"
#include "Platform/Haptics/NullHapticDevice.h"

#include <memory>

namespace Platform {
namespace {
struct HapticsState {
    IHapticDevice* installed = nullptr; // non-owning: the program owns its backend
    std::unique_ptr<NullHapticDevice> fallback;
};

HapticsState& S() { return Context::Current().Get<HapticsState>(); }
} // namespace

void Haptics::Install(IHapticDevice& aDevice) { S().installed = &aDevice; }

void Haptics::Uninstall() { S().installed = nullptr; }

IHapticDevice& Haptics::device() {
    HapticsState& s = S();
    if (s.installed) return *s.installed;
    return fallbackDevice();
}

NullHapticDevice& Haptics::fallbackDevice() {
    HapticsState& s = S();
    if (!s.fallback) s.fallback = std::make_unique<NullHapticDevice>();
    return *s.fallback;
}

Haptics::Installation::Installation(IHapticDevice& aDevice) : _device(&aDevice) { Haptics::Install(aDevice); }

Haptics::Installation::~Installation() {
    // Clears only its own device: if B was installed over A, ending A's scope leaves B.
    if (S().installed == _device) Haptics::Uninstall();
}

} // namespace Platform
