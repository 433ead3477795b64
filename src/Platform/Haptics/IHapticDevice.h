#pragma once
// IHapticDevice: the vibration motor of the device, as a small set of patterns. Presets are the
// numbers of the haptics library the game was written for (selection 0 ... soft impact 8); how
// a device renders a pattern is its own choice. Every call returns at once.
#include <string_view>

namespace Platform {

class IHapticDevice {
public:
    virtual ~IHapticDevice() = default;

    // Preset numbers: selection 0, success 1, warning 2, failure 3, light impact 4, medium
    // impact 5, heavy impact 6, rigid impact 7, soft impact 8; anything else plays nothing.
    virtual void PlayPreset(int aPreset) = 0;
    // A steady vibration; amplitude and frequency 0..1, duration in seconds.
    virtual void PlayConstant(float aAmplitude, float aFrequency, float aDuration) = 0;
    // One short accent.
    virtual void PlayEmphasis(float aAmplitude, float aFrequency) = 0;
    // A pattern asset named by its resource path.
    virtual void PlayClip(std::string_view aClip) = 0;
    // Ends whatever plays.
    virtual void Stop() = 0;
};

} // namespace Platform
