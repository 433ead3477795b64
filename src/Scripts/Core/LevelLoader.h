#pragma once
// LevelLoader: loads one level scene additively into the running game and unloads it again,
// as frame-by-frame runs. Every stage is announced twice: through the six events (for anyone
// listening) and through four one-shot callbacks (for the one caller that asked, usually the
// LevelManager). A callback stored right after the call that starts a run is still in time:
// neither run reaches a callback point inside the call that starts it (loading always waits
// for the scene and then settles for delayAfterSceneLoading; unloading first waits 0.1 s).
//
// Loads and unloads are not guarded against overlapping: callers start one only after the
// previous one has finished.
#include "Platform/Core/Ref.h"
#include "Platform/Events/Callback.h"
#include "Platform/Events/Event.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/Run.h"
#include "Platform/Serialization/EnumNames.h"
#include "Platform/Serialization/Field.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace Platform {
class AsyncOperation;
}

namespace Zumbrat {

// The background-loading priority asked for while a level streams in, with the engine's
// values. Our scene loader reads scenes on the main thread, so the value is handed on but
// changes nothing.
enum class LoadThreadPriority { Low = 0, BelowNormal = 1, Normal = 2, High = 4 };

class LevelLoader : public Platform::Behaviour {
public:
    // (aSceneName, aProgress)
    using LevelLoaderEvent = Platform::Event<const std::string&, float>;
    using LevelLoaderCallback = std::function<void()>;

    // At most this many scene names stay in scenesHistory, oldest first.
    static constexpr std::size_t kHistoryLimit = 10;
    // An unload waits this long before it starts, so whoever asked can finish its frame and the
    // level's systems can wind down before the scene goes away.
    static constexpr float kUnloadDelay = 0.1f;

    LevelLoaderEvent EventBeginLoading;
    LevelLoaderEvent EventProcessLoading;
    LevelLoaderEvent EventFinishLoading;
    LevelLoaderEvent EventBeginUnloading;
    LevelLoaderEvent EventProcessUnloading;
    LevelLoaderEvent EventFinishUnloading;

    LoadThreadPriority loadThreadPriority = LoadThreadPriority::Low;
    float delayAfterSceneLoading = 0.25f;
    std::vector<std::string> scenesHistory;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"loadThreadPriority", &LevelLoader::loadThreadPriority},
        Platform::Field{"delayAfterSceneLoading", &LevelLoader::delayAfterSceneLoading},
    };

    LevelLoader();
    ~LevelLoader() override;

    const std::string& CurrentScene() const { return _currentScene; }
    bool HasScene() const { return _hasScene; }

    // Each starts its run (first step inside this call) and returns the loader. A scene name
    // that could reach outside the scenes folder is refused with an error and starts nothing.
    LevelLoader& LoadScene(const std::string& aSceneName);
    LevelLoader& UnloadScene(const std::string& aSceneName);
    // Unloads CurrentScene, then loads aSceneName once the unload has finished. With no current
    // scene (none was loaded yet, or the last load failed) it says so and loads at once.
    LevelLoader& UnloadCurrentAndLoad(const std::string& aSceneName);

    // One-shot callbacks: each replaces the earlier one and is cleared after it has run.
    LevelLoader& OnBeginLoading(LevelLoaderCallback aCallback);
    LevelLoader& OnFinishLoading(LevelLoaderCallback aCallback);
    LevelLoader& OnBeginUnloading(LevelLoaderCallback aCallback);
    LevelLoader& OnFinishUnloading(LevelLoaderCallback aCallback);
    // Runs when a started load ends without its scene (the scene loader has logged why), as the
    // last step of that load, so the callback may start another one. The finish-loading
    // callback stays set for the load that follows; a load that succeeds clears this one.
    LevelLoader& OnFailLoading(LevelLoaderCallback aCallback);

    // Scene names are file names inside the scenes folder: no separators, no "..", not empty.
    static bool IsSafeSceneName(std::string_view aSceneName);

    void OnDestroy() override;

private:
    // Steps a scene operation to its end, raising aProgressEvent on each change of progress and
    // allowing activation from 0.9 on. Shared by the load and the unload runs.
    Platform::Run FollowOperation(std::shared_ptr<Platform::AsyncOperation> aOperation, std::string aSceneName,
                                  LevelLoaderEvent& aProgressEvent);
    Platform::Run LoadingRoutine(std::string aSceneName);
    Platform::Run UnloadingRoutine(std::string aSceneName);
    void UnloadedHandler(const std::string& aSceneName, float aProgress);
    void AddToHistory(const std::string& aSceneName);
    std::string LastHistoryEntry() const;

    // Elapsed time of one run, on the engine's real-time clock (so it is exact under a
    // virtual clock too).
    class Stopwatch {
    public:
        void Restart();
        void Stop();
        long long ElapsedMilliseconds() const;

    private:
        double _start = 0.0;
        double _stop = 0.0;
        bool _running = false;
    };

    std::shared_ptr<Platform::AsyncOperation> _operation;
    Stopwatch _stopwatch;
    std::string _nextScene;
    float _progress = 0.0f;
    std::string _currentScene;
    bool _hasScene = false;
    bool _unloadedHandlerAdded = false;

    Platform::Callback<> _beginLoadingCallback;
    Platform::Callback<> _finishLoadingCallback;
    Platform::Callback<> _beginUnloadingCallback;
    Platform::Callback<> _finishUnloadingCallback;
    Platform::Callback<> _failLoadingCallback;
};

} // namespace Zumbrat

template <>
struct Platform::EnumNames<Zumbrat::LoadThreadPriority> {
    static constexpr std::array<std::pair<Zumbrat::LoadThreadPriority, std::string_view>, 4> values{{
        {Zumbrat::LoadThreadPriority::Low, "Low"},
        {Zumbrat::LoadThreadPriority::BelowNormal, "BelowNormal"},
        {Zumbrat::LoadThreadPriority::Normal, "Normal"},
        {Zumbrat::LoadThreadPriority::High, "High"},
    }};
};
