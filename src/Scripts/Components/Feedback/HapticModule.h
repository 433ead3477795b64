#pragma once
// HapticModule: the game's vibration player. Presets, constant and emphasis patterns go
// straight to the device; a HapticBuilder is played as a timed sequence of ticks, advanced by
// the physics step of the module object in unscaled fixed time. Every call is gated by the
// settings box's enableVibro, read at the call.
//
// All state is static and outlives the module object, which sits in the start scene; the
// instance handle reads as none once the object is destroyed, and a sequence then no longer
// advances.
#include "Scripts/Configs/HapticConfig.h"

#include "Platform/Core/Ref.h"
#include "Platform/Scene/Behaviour.h"

#include <cstddef>

namespace Zumbrat {

class HapticModule : public Platform::Behaviour {
public:
    static void PlayPreset(int aPreset);
    static void PlayConstant(float aAmplitude, float aFrequency, float aDuration);
    static void PlayEmphasis(float aAmplitude, float aFrequency);
    // Starts aBuilder's sequence (replacing a running one) and plays its first tick at once.
    // Nothing when vibration is off or the builder is disabled; an enabled builder without
    // ticks is logged and skipped.
    static void Play(const HapticBuilder& aBuilder);
    // Ends the sequence and stops the device.
    static void Stop();

    // Plays one tick's pattern on the device (not gated: a started sequence runs on).
    void MakeHaptic(const HapticTick& aTick);

    // One physics step of the sequence: the timer grows by aUnscaledFixedDelta; when it reaches
    // the current tick's duration + delay the next tick starts (the timer restarts at 0, the
    // overshoot is not carried) or the sequence ends.
    static void Step(float aUnscaledFixedDelta);

    static const Platform::Ref<HapticModule>& Instance();
    static bool IsPlaying();
    static std::size_t CurrentStep();
    static float Timer();

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;
};

} // namespace Zumbrat
