#pragma once
// FpsMonitor: the frame-rate monitor, ticked once per frame after the entity engine.
//
// Each tick feeds a KivFpsCounter with the unscaled frame time. Every UpdateInterval (0.2 s of
// game time) the whole rate (halves to even, 0..499) and the uptime clock are refreshed; every
// 0.1 s of game time, unless a hard calculation is open, the smoothed rate is taken as one of
// 50 samples, and after the 50th their average is raised through EventCriticalFpsReached when
// it is at or below CriticalFps (25). Level loads open a hard calculation, so their hitches do
// not count. A small key/value watch list collects values for the overlay.
//
// The overlay view ("UI/FpsMonitor/FpsMonitor") exists only when CreateView made it; without it
// the version text, the uptime text and the visible flag are not kept, and the tick builds no
// text and allocates nothing. The state lives in the current context.
#include "Platform/Events/Event.h"

#include <string>
#include <string_view>

namespace Platform {
class Transform;
}

namespace Zumbrat {

class FpsMonitor {
public:
    FpsMonitor() = delete;

    static constexpr int kSampleCount = 50;
    static constexpr int kMaxFps = 499;

    // Raised with the average rate when it is at or below the critical rate.
    static Platform::Event<float>& EventCriticalFpsReached();

    static void Execute();
    static void BeginHardCalculations();
    // Never below 0.
    static void EndHardCalculations();
    static int HardCalculationsCount();

    // Replaces the value of a key already watched (ordinal match), else appends the pair.
    static void Watch(std::string_view aKey, std::string_view aValue);
    static void Unwatch(std::string_view aKey);
    static int WatchCount();
    // The value watched under aKey, empty when it is not watched.
    static std::string WatchValue(std::string_view aKey);

    // The view's version text; empty, and not kept, without a view.
    static std::string Version();
    static void SetVersion(const std::string& aVersion);
    static bool IsVisible();
    static void SetVisible(bool aVisible);

    // Seconds covered by one set of samples (5); setting it restarts the set.
    static float UpdateAverageFpsInterval();
    static void SetUpdateAverageFpsInterval(float aSeconds);
    static float UpdateInterval();
    static void SetUpdateInterval(float aSeconds);
    static float CriticalFps();
    static void SetCriticalFps(float aFps);

    // Restarts the uptime clock from the real time now.
    static void ResetTime();
    // Creates the overlay under aRoot.
    static void CreateView(Platform::Transform* aRoot);

    static int CurrentFps();
    static float AverageFps();
    static int SampleIndex();
    static int Hour();
    static int Min();
    static int Sec();

    // A smoothed rate as a whole number: halves to even, clamped to 0..kMaxFps in floating point
    // first, so an infinite rate (a zero frame time) reads kMaxFps and NaN reads 0.
    static int ToWholeFps(float aRate);
};

} // namespace Zumbrat
