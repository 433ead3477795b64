#include "Platform/Loop/FramePacer.h"

#include <chrono>
#include <thread>
#include <utility>

namespace Platform {

FramePacer::FramePacer(const Clock& aClock, Sleep aSleep) : _clock(aClock), _sleep(std::move(aSleep)) {}

double FramePacer::EndFrame(int aTargetFrameRate) {
    const double now = _clock.Now();
    if (aTargetFrameRate <= 0) {
        _period = 0.0;
        return 0.0;
    }
    const double period = 1.0 / static_cast<double>(aTargetFrameRate);
    if (period != _period) {
        // Pacing starts (or the target changed): this frame ends now, the next one period on.
        _period = period;
        _deadline = now;
        return 0.0;
    }
    _deadline += period;
    // More than a whole frame late: start the schedule again from here instead of hurrying.
    if (now - _deadline > period) _deadline = now;
    const double wait = _deadline - now;
    if (wait <= 0.0) return 0.0;
    _sleep(wait);
    return wait;
}

void FramePacer::SleepThread(double aSeconds) { std::this_thread::sleep_for(std::chrono::duration<double>(aSeconds)); }

} // namespace Platform
