/*
 * Serves the engine clock from one state object fetched from the current Context on each call.
 * BeginFrame turns a real delta into the frame's two deltas and adds them to the running totals.
 * The fixed-step flag only changes which delta the getters report, not the totals.
 */
#include "Platform/Core/Time.h"

#include "Platform/Core/Context.h"

#include <algorithm>

namespace Platform {
namespace {
struct TimeState {
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    float scale = 1.0f;
    float fixedDelta = 0.02f;
    float maxDelta = 1.0f / 3.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    std::int64_t frames = 0;
    double realtime = 0.0;
    bool inFixed = false;
};
TimeState& S() { return Context::Current().Get<TimeState>(); }
} // namespace

float Time::deltaTime() { return S().inFixed ? S().fixedDelta : S().delta; }
float Time::unscaledDeltaTime() {
    auto& s = S();
    // A fixed step is measured in scaled time, so dividing by the scale gives its unscaled length:
    // 0.02 at scale 0.5 is 0.04. Scale 0 skips the division.
    if (s.inFixed) return s.scale != 0.0f ? s.fixedDelta / s.scale : s.fixedDelta;
    return s.unscaledDelta;
}
float Time::timeScale() { return S().scale; }
void Time::setTimeScale(float aScale) { S().scale = std::max(0.0f, aScale); }
float Time::fixedDeltaTime() { return S().fixedDelta; }
void Time::setFixedDeltaTime(float aDelta) { S().fixedDelta = aDelta; }
float Time::maximumDeltaTime() { return S().maxDelta; }
void Time::setMaximumDeltaTime(float aDelta) { S().maxDelta = aDelta; }
double Time::time() { return S().time; }
double Time::unscaledTime() { return S().unscaledTime; }
std::int64_t Time::frameCount() { return S().frames; }
double Time::realtimeSinceStartup() { return S().realtime; }
bool Time::inFixedTimeStep() { return S().inFixed; }

void Time::Internal::BeginFrame(double aRealDelta) {
    auto& s = S();
    // Negative input counts as 0, and the cap applies before scaling: 2 s at scale 0.5 with the
    // default cap gives 1/3 unscaled and 1/6 scaled.
    const float capped = std::min(static_cast<float>(std::max(0.0, aRealDelta)), s.maxDelta);
    s.unscaledDelta = capped;
    s.delta = capped * s.scale;
    s.unscaledTime += s.unscaledDelta;
    s.time += s.delta;
    ++s.frames;
}
void Time::Internal::SetInFixedStep(bool aInFixed) { S().inFixed = aInFixed; }
void Time::Internal::SetRealtime(double aSeconds) { S().realtime = aSeconds; }

} // namespace Platform
