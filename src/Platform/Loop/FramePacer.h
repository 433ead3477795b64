#pragma once
// Paces a real-time loop to a target frame rate. A swap that waits for the display (vsync) only
// bounds the rate by the display's: with vsync off, or a display faster than the target, the
// loop would run flat out. After each frame the pacer sleeps until that frame's deadline.
//
// Deadlines follow one another by exactly one period, so a sleep that wakes a little late is
// made up by the next frame and the average rate stays on the target. A frame that ends more
// than a whole period late is not caught up with a burst of short frames: the schedule starts
// again from it. A target of 0 or less (the engine's "as fast as possible") never sleeps.
//
//   FramePacer pacer(clock, [](double aSeconds) { std::this_thread::sleep_for(...); });
//   while (running) { RunFrame(clock); present(); pacer.EndFrame(PlayerLoop::targetFrameRate()); }
#include "Platform/Loop/Clock.h"

#include <functional>

namespace Platform {

class FramePacer {
public:
    using Sleep = std::function<void(double aSeconds)>;

    // aClock and aSleep are used on every EndFrame; the clock must outlive the pacer.
    FramePacer(const Clock& aClock, Sleep aSleep);

    // Ends one frame: sleeps until its deadline at aTargetFrameRate frames per second. Returns
    // the time asked to sleep (0 when none).
    double EndFrame(int aTargetFrameRate);

    // Sleeps with the operating system's sleep; for the real clock.
    static void SleepThread(double aSeconds);

private:
    const Clock& _clock;
    Sleep _sleep;
    double _deadline = 0.0;
    double _period = 0.0; // 0 while not pacing
};

} // namespace Platform
