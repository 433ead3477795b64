/*
 * Plays patterns as single SDL rumble pulses. Open() hands over a device with rumble already
 * initialised, and the object then holds that handle and one use of SDL's haptic subsystem until
 * its destructor gives both back. Every play method ends in Pulse, which limits strength and
 * length before SDL sees them; frequency is dropped, since a rumble pulse takes only those two
 * values.
 */
#include "Platform/Haptics/SdlHapticDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {

struct PresetPulse {
    float strength;
    float seconds;
};

// Indexed by preset number 0..8.
constexpr PresetPulse kPresets[] = {
    {0.15f, 0.010f}, // selection
    {0.40f, 0.040f}, // success
    {0.50f, 0.060f}, // warning
    {0.70f, 0.080f}, // failure
    {0.30f, 0.020f}, // light impact
    {0.50f, 0.035f}, // medium impact
    {0.80f, 0.050f}, // heavy impact
    {0.60f, 0.015f}, // rigid impact
    {0.25f, 0.040f}, // soft impact
};

SDL_Haptic* AsHaptic(void* aHaptic) { return static_cast<SDL_Haptic*>(aHaptic); }

} // namespace

Result<std::unique_ptr<SdlHapticDevice>> SdlHapticDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return Fail(std::string("no haptics (") + SDL_GetError() + ")");
    const int count = SDL_NumHaptics();
    for (int i = 0; i < count; ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (!haptic) continue;
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0)
            return std::unique_ptr<SdlHapticDevice>(new SdlHapticDevice(haptic));
        // Closed before the next index is tried, so a device that cannot rumble does not stay
        // open.
        SDL_HapticClose(haptic);
    }
    // Balances the SDL_InitSubSystem above; after a success the destructor does this instead.
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    return Fail("no haptic device with rumble");
}

SdlHapticDevice::~SdlHapticDevice() {
    SDL_HapticRumbleStop(AsHaptic(_haptic));
    SDL_HapticClose(AsHaptic(_haptic));
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHapticDevice::Pulse(float aStrength, float aSeconds) {
    if (!(aStrength > 0.0f) || !(aSeconds > 0.0f)) return; // also refuses NaN
    const float strength = std::min(aStrength, 1.0f);
    // 0.035 s becomes 35 ms and 60 s is cut to 10000 ms. Capping before the cast keeps a huge
    // duration within Uint32.
    const float ms = std::min(aSeconds * 1000.0f, 10000.0f);
    SDL_HapticRumblePlay(AsHaptic(_haptic), strength, static_cast<Uint32>(std::lround(ms)));
}

void SdlHapticDevice::PlayPreset(int aPreset) {
    if (aPreset < 0 || aPreset >= static_cast<int>(std::size(kPresets))) return;
    Pulse(kPresets[aPreset].strength, kPresets[aPreset].seconds);
}

void SdlHapticDevice::PlayConstant(float aAmplitude, float /*aFrequency*/, float aDuration) {
    Pulse(aAmplitude, aDuration);
}

void SdlHapticDevice::PlayEmphasis(float aAmplitude, float /*aFrequency*/) { Pulse(aAmplitude, 0.030f); }

void SdlHapticDevice::PlayClip(std::string_view /*aClip*/) { Pulse(0.5f, 0.035f); }

void SdlHapticDevice::Stop() { SDL_HapticRumbleStop(AsHaptic(_haptic)); }

} // namespace Platform
