/*
 * Sends presets and single pulses straight to the haptic device, and plays longer sequences tick
 * by tick. Play stores the sequence in the shared HapticState and fires its first tick;
 * FixedUpdate of the registered instance then drives Step, which fires the later ticks as each
 * one's time runs out. The saved vibration setting is checked when something starts to play, not
 * again while a sequence runs.
 */
#include "Scripts/Components/Feedback/HapticModule.h"

#include "Scripts/Data/SaveBoxLoader.h"

#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Core/Context.h"
#include "Platform/Core/Time.h"
#include "Platform/Haptics/Haptics.h"

#include <optional>

namespace Zumbrat {
namespace {
// Fetched from the current Context, so the static methods and the module objects under it work on
// the same single sequence.
struct HapticState {
    Platform::Ref<HapticModule> s_Instance;
    // The sequence being played; a copy, so the caller's builder may go.
    std::optional<HapticBuilder> s_builder;
    std::size_t s_Step = 0;
    float s_Timer = 0.0f;
    bool s_IsPlaying = false;
};

HapticState& S() { return Platform::Context::Current().Get<HapticState>(); }

bool VibrationOn() { return SaveBoxLoader::Load().enableVibro; }
} // namespace

void HapticModule::PlayPreset(int aPreset) {
    if (!VibrationOn()) return;
    Platform::Haptics::device().PlayPreset(aPreset);
}

void HapticModule::PlayConstant(float aAmplitude, float aFrequency, float aDuration) {
    if (!VibrationOn()) return;
    Platform::Haptics::device().PlayConstant(aAmplitude, aFrequency, aDuration);
}

void HapticModule::PlayEmphasis(float aAmplitude, float aFrequency) {
    if (!VibrationOn()) return;
    Platform::Haptics::device().PlayEmphasis(aAmplitude, aFrequency);
}

void HapticModule::Play(const HapticBuilder& aBuilder) {
    if (!VibrationOn() || !aBuilder.isEnabled) return;
    if (aBuilder.ticks.empty()) {
        A::Warning("A haptic sequence without ticks is not played", "[HapticModule]");
        return;
    }
    HapticState& s = S();
    if (!s.s_Instance) {
        A::Warning("No haptic module in the scene: the sequence is not played", "[HapticModule]");
        return;
    }
    // A new sequence replaces one in progress and starts from its first tick.
    s.s_builder = aBuilder;
    s.s_Step = 0;
    s.s_Timer = 0.0f;
    s.s_IsPlaying = true;
    // The first tick fires here at once, so Step only has to fire the ones after it.
    s.s_Instance->MakeHaptic(s.s_builder->ticks[0]);
}

void HapticModule::Stop() {
    HapticState& s = S();
    s.s_builder.reset();
    s.s_IsPlaying = false;
    Platform::Haptics::device().Stop();
}

void HapticModule::MakeHaptic(const HapticTick& aTick) {
    Platform::IHapticDevice& device = Platform::Haptics::device();
    switch (aTick.kind) {
    case HapticKind::Simple: device.PlayPreset(aTick.pressetType); break;
    case HapticKind::Clip: device.PlayClip(aTick.clip); break;
    case HapticKind::Constant: device.PlayConstant(aTick.amplitude, aTick.frequency, aTick.duration); break;
    case HapticKind::Emphasis: device.PlayEmphasis(aTick.amplitude, aTick.frequency); break;
    }
}

void HapticModule::Step(float aUnscaledFixedDelta) {
    HapticState& s = S();
    if (!s.s_IsPlaying || !s.s_builder) return;
    s.s_Timer += aUnscaledFixedDelta;
    // The index stays in range because Play refuses empty sequences and passing the last tick ends
    // playback.
    const HapticTick& tick = s.s_builder->ticks[s.s_Step];
    // A tick holds the next one back for its duration plus its delay: 0.25 and 0.5 seconds make
    // 0.75.
    if (s.s_Timer < tick.duration + tick.delay) return;
    ++s.s_Step;
    if (s.s_Step < s.s_builder->ticks.size()) {
        // The timer restarts from zero without carrying over the excess, and one call fires at
        // most one tick.
        s.s_Timer = 0.0f;
        if (s.s_Instance) s.s_Instance->MakeHaptic(s.s_builder->ticks[s.s_Step]);
        return;
    }
    s.s_builder.reset();
    s.s_IsPlaying = false;
}

const Platform::Ref<HapticModule>& HapticModule::Instance() { return S().s_Instance; }
bool HapticModule::IsPlaying() { return S().s_IsPlaying; }
std::size_t HapticModule::CurrentStep() { return S().s_Step; }
float HapticModule::Timer() { return S().s_Timer; }

// The module that wakes last becomes the instance.
void HapticModule::Awake() { S().s_Instance = Platform::RefTo(this); }

void HapticModule::FixedUpdate() {
    // The sequence belongs to the module instance: a second module object does not step it twice.
    if (S().s_Instance.Get() != this) return;
    Step(Platform::Time::fixedDeltaTime());
}

void HapticModule::OnDestroy() {
    HapticState& s = S();
    // Only the registered module clears the reference, so destroying a replaced one leaves its
    // successor in charge.
    if (s.s_Instance.Get() == this) s.s_Instance = {};
}

} // namespace Zumbrat
