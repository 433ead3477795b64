#pragma once
// Engine time, read by game code as static properties. The player loop (PlayerLoop) is the only
// writer: it advances the clock once per frame and switches deltaTime() to the fixed delta while
// fixed steps run, as the original engine does.
#include <cstdint>

namespace Platform {

class Time {
public:
    // Scaled frame delta; inside a fixed step this is fixedDeltaTime().
    static float deltaTime();
    // Frame delta before the time scale; inside a fixed step the unscaled fixed delta.
    static float unscaledDeltaTime();
    static float timeScale();
    static void setTimeScale(float aScale);
    // Simulated seconds per fixed step (0.02 by default).
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float aDelta);
    // A frame never advances the clock by more than this (1/3 s by default): after a stall
    // timers and delayed calls go on from where they were instead of jumping.
    static float maximumDeltaTime();
    static void setMaximumDeltaTime(float aDelta);
    // Scaled and unscaled time since start-up at the beginning of this frame.
    static double time();
    static double unscaledTime();
    // Frames begun since start-up.
    static std::int64_t frameCount();
    // Real (wall-clock or virtual-clock) seconds since start-up, not capped.
    static double realtimeSinceStartup();
    // True while the player loop runs fixed steps.
    static bool inFixedTimeStep();

    // --- Driven by the player loop only. ---
    struct Internal {
        static void BeginFrame(double aRealDelta);         // caps, scales, advances time, counts
        static void SetInFixedStep(bool aInFixed);
        static void SetRealtime(double aSeconds);
    };
};

} // namespace Platform
