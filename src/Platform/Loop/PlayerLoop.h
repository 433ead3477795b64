#pragma once
// PlayerLoop: one frame of the engine, in this order:
//   1. time advances (Time::Internal::BeginFrame: capped, scaled), pending Start calls
//   2. fixed steps while the accumulated scaled time covers Time::fixedDeltaTime(); in each:
//        BeforeFixedStep hooks, FixedUpdate, AfterFixedStep hooks (Time::deltaTime() is the
//        fixed delta inside)
//   3. pending Start calls (objects made during fixed steps), BeforeUpdate hooks, Update
//   4. resumed runs, AfterUpdate hooks
//   5. LateUpdate, AfterLateUpdate hooks
//   6. deferred destroys, EndOfFrame hooks, deferred destroys requested by those hooks
// Other layers plug in through AddHook (physics sync and step, tweens, scene-load progress,
// rendering) without editing the loop. Hooks of one phase run by ascending order, equal orders
// in adding order; a hook added or removed while its phase runs takes effect next time.
// Exceptions from hooks are caught and logged as errors.
#include "Platform/Loop/Clock.h"

#include <cstdint>
#include <functional>

namespace Platform {

enum class LoopPhase { BeforeFixedStep, AfterFixedStep, BeforeUpdate, AfterUpdate, AfterLateUpdate, EndOfFrame };

class PlayerLoop {
public:
    using HookId = int;

    static HookId AddHook(LoopPhase aPhase, std::function<void()> aHook, int aOrder = 0);
    static void RemoveHook(HookId aId);

    // One frame of aRealDelta seconds of real time.
    static void RunFrame(double aRealDelta);
    // One frame whose delta is the clock's time since the previous call with that clock
    // (0 on the first call).
    static void RunFrame(const Clock& aClock);
    // aCount frames of aRealDelta each (headless: RunFrames(n, 1.0 / 60.0)).
    static void RunFrames(int aCount, double aRealDelta);

    // Fixed steps run in the latest frame.
    static int fixedStepsLastFrame();

    // A frame-rate request for the windowed main loop (-1 = as fast as possible), which paces
    // itself to it with a FramePacer; virtual-clock runs are never paced.
    static int targetFrameRate();
    static void setTargetFrameRate(int aFramesPerSecond);
};

} // namespace Platform
