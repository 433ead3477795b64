/*
 * Appends one HapticCall to _calls per method call, with the arguments as given: neither ranges
 * nor preset numbers are checked. Fields a method does not set keep their defaults, so an emphasis
 * entry has duration 0 and preset -1.
 */
#include "Platform/Haptics/NullHapticDevice.h"

namespace Platform {

void NullHapticDevice::PlayPreset(int aPreset) {
    HapticCall call;
    call.kind = HapticCallKind::Preset;
    call.preset = aPreset;
    _calls.push_back(std::move(call));
}

void NullHapticDevice::PlayConstant(float aAmplitude, float aFrequency, float aDuration) {
    HapticCall call;
    call.kind = HapticCallKind::Constant;
    call.amplitude = aAmplitude;
    call.frequency = aFrequency;
    call.duration = aDuration;
    _calls.push_back(std::move(call));
}

void NullHapticDevice::PlayEmphasis(float aAmplitude, float aFrequency) {
    HapticCall call;
    call.kind = HapticCallKind::Emphasis;
    call.amplitude = aAmplitude;
    call.frequency = aFrequency;
    _calls.push_back(std::move(call));
}

void NullHapticDevice::PlayClip(std::string_view aClip) {
    HapticCall call;
    call.kind = HapticCallKind::Clip;
    // Copied into a string because the record outlives the call, while the viewed text may not.
    call.clip = std::string(aClip);
    _calls.push_back(std::move(call));
}

void NullHapticDevice::Stop() {
    HapticCall call;
    call.kind = HapticCallKind::Stop;
    _calls.push_back(std::move(call));
}

} // namespace Platform
