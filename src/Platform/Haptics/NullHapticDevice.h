#pragma once
// NullHapticDevice: feels nothing and records every call in order, so tests can read what the
// game asked of the motor.
#include "Platform/Haptics/IHapticDevice.h"

#include <string>
#include <vector>

namespace Platform {

enum class HapticCallKind { Preset, Constant, Emphasis, Clip, Stop };

struct HapticCall {
    HapticCallKind kind = HapticCallKind::Preset;
    int preset = -1;
    float amplitude = 0.0f;
    float frequency = 0.0f;
    float duration = 0.0f;
    std::string clip;
};

class NullHapticDevice final : public IHapticDevice {
public:
    void PlayPreset(int aPreset) override;
    void PlayConstant(float aAmplitude, float aFrequency, float aDuration) override;
    void PlayEmphasis(float aAmplitude, float aFrequency) override;
    void PlayClip(std::string_view aClip) override;
    void Stop() override;

    const std::vector<HapticCall>& calls() const { return _calls; }
    void ClearCalls() { _calls.clear(); }

private:
    std::vector<HapticCall> _calls;
};

} // namespace Platform
