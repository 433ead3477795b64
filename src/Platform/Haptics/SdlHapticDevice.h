#pragma once
// SdlHapticDevice: the first SDL haptic device that can rumble (on phones SDL exposes the
// vibrator as one). Every pattern becomes one rumble pulse of a strength and a length:
//   presets   a fixed table (light impact 0.3 for 20 ms, medium impact 0.5 for 35 ms, ...);
//   constant  the amplitude for the duration;
//   emphasis  the amplitude for 30 ms;
//   clip      a medium pulse (clips carry no data of ours yet).
// Open() fails when the machine has no such device; the game then uses the null device.
#include "Platform/Core/Result.h"
#include "Platform/Haptics/IHapticDevice.h"

#include <memory>

namespace Platform {

class SdlHapticDevice final : public IHapticDevice {
public:
    // The device, or null when SDL finds no haptic device that rumbles.
    static Result<std::unique_ptr<SdlHapticDevice>> Open();
    ~SdlHapticDevice() override;
    SdlHapticDevice(const SdlHapticDevice&) = delete;
    SdlHapticDevice& operator=(const SdlHapticDevice&) = delete;

    void PlayPreset(int aPreset) override;
    void PlayConstant(float aAmplitude, float aFrequency, float aDuration) override;
    void PlayEmphasis(float aAmplitude, float aFrequency) override;
    void PlayClip(std::string_view aClip) override;
    void Stop() override;

private:
    explicit SdlHapticDevice(void* aHaptic) : _haptic(aHaptic) {}
    void Pulse(float aStrength, float aSeconds);

    void* _haptic; // SDL_Haptic, kept opaque so no SDL header leaves this file's source
};

} // namespace Platform
