/*
 * Runs scene loads and unloads as coroutines that step once per frame and announce their stages
 * through events and one-shot callbacks. LoadScene and UnloadScene check the name and start
 * LoadingRoutine or UnloadingRoutine; both hand the scene operation to FollowOperation, then read
 * its result and update the current scene. UnloadCurrentAndLoad chains the two by listening for
 * the finished unload. The runs share _operation, _progress and _stopwatch, so only one may be
 * working at a time.
 */
#include "Scripts/Core/LevelLoader.h"

#include "Scripts/UI/FpsMonitor.h"

#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Core/Time.h"
#include "Platform/Loading/SceneLoader.h"
#include "Platform/Math/Mathf.h"
#include "Platform/Scene/AsyncOperation.h"
#include "Platform/Text/Format.h"

#include <cmath>
#include <utility>

namespace Zumbrat {

namespace {
constexpr const char* kSender = "[LevelLoader]";

// Keeps the frame-rate monitor from sampling while a run works. Closing it when the run's frame
// goes away balances the count on every way out: finished, failed, or ended with its owner.
class HardCalculations {
public:
    HardCalculations() { FpsMonitor::BeginHardCalculations(); }
    ~HardCalculations() { FpsMonitor::EndHardCalculations(); }
    // A copy would end the calculation a second time for a single begin and unbalance the count.
    HardCalculations(const HardCalculations&) = delete;
    HardCalculations& operator=(const HardCalculations&) = delete;
};
} // namespace

void LevelLoader::Stopwatch::Restart() {
    _start = Platform::Time::realtimeSinceStartup();
    _stop = _start;
    _running = true;
}

// A repeated Stop keeps the first stop time.
void LevelLoader::Stopwatch::Stop() {
    if (!_running) return;
    _stop = Platform::Time::realtimeSinceStartup();
    _running = false;
}

// While running it measures up to now, afterwards up to the stop. The small addend absorbs
// rounding error before the floor: 249.9999999999 ms gives 250, while 249.9 still gives 249.
long long LevelLoader::Stopwatch::ElapsedMilliseconds() const {
    const double end = _running ? Platform::Time::realtimeSinceStartup() : _stop;
    return static_cast<long long>(std::floor((end - _start) * 1000.0 + 1e-9));
}

LevelLoader::LevelLoader() = default;
LevelLoader::~LevelLoader() = default;

bool LevelLoader::IsSafeSceneName(std::string_view aSceneName) {
    if (aSceneName.empty()) return false;
    if (aSceneName.find('/') != std::string_view::npos || aSceneName.find('\\') != std::string_view::npos) return false;
    // Refuses two dots anywhere in the name: `Level..2` fails, `Level.2` passes.
    if (aSceneName.find("..") != std::string_view::npos) return false;
    // A string_view can carry a zero character in its middle, where a C-style file call would stop
    // reading and so open another name than the one checked.
    if (aSceneName.find('\0') != std::string_view::npos) return false;
    return true;
}

LevelLoader& LevelLoader::LoadScene(const std::string& aSceneName) {
    if (!IsSafeSceneName(aSceneName)) {
        A::Error(Platform::FormatInvariant("Refused to load the scene `{0}`: not a plain scene name.", aSceneName),
                 kSender, this);
        // A refusal raises no event and runs no callback, OnFailLoading included. A caller that
        // waits for an outcome has to check the name itself, as LevelManager::StartLoad does.
        return *this;
    }
    StartRun(LoadingRoutine(aSceneName));
    return *this;
}

LevelLoader& LevelLoader::UnloadScene(const std::string& aSceneName) {
    if (!IsSafeSceneName(aSceneName)) {
        A::Error(Platform::FormatInvariant("Refused to unload the scene `{0}`: not a plain scene name.", aSceneName),
                 kSender, this);
        return *this;
    }
    StartRun(UnloadingRoutine(aSceneName));
    return *this;
}

LevelLoader& LevelLoader::UnloadCurrentAndLoad(const std::string& aSceneName) {
    _nextScene = aSceneName;
    if (_currentScene.empty()) {
        // Nothing to unload: waiting for an unload that never comes would leave the game
        // without a level.
        A::Warning("No scene to unload; loading `" + aSceneName + "` at once.", kSender, this);
        return LoadScene(aSceneName);
    }
    // An unload that is refused never finishes; chaining to it would fire on some later unload.
    if (!IsSafeSceneName(_currentScene)) return UnloadScene(_currentScene);
    // The handler can still be registered after an unload that failed, because that path raises no
    // finish event. The flag keeps it from being added twice, and it will load the newest
    // _nextScene.
    if (!_unloadedHandlerAdded) {
        EventFinishUnloading.Add(this, &LevelLoader::UnloadedHandler);
        _unloadedHandlerAdded = true;
    }
    return UnloadScene(_currentScene);
}

// Unregisters before loading, so that later unloads do not start this load again. It runs inside
// the unload run's finish event, which means the new load begins before the finish-unloading
// callback is called.
void LevelLoader::UnloadedHandler(const std::string&, float) {
    EventFinishUnloading.Remove(this, &LevelLoader::UnloadedHandler);
    _unloadedHandlerAdded = false;
    LoadScene(_nextScene);
}

LevelLoader& LevelLoader::OnBeginLoading(LevelLoaderCallback aCallback) {
    _beginLoadingCallback.Set(std::move(aCallback));
    return *this;
}

LevelLoader& LevelLoader::OnFinishLoading(LevelLoaderCallback aCallback) {
    _finishLoadingCallback.Set(std::move(aCallback));
    return *this;
}

LevelLoader& LevelLoader::OnBeginUnloading(LevelLoaderCallback aCallback) {
    _beginUnloadingCallback.Set(std::move(aCallback));
    return *this;
}

LevelLoader& LevelLoader::OnFinishUnloading(LevelLoaderCallback aCallback) {
    _finishUnloadingCallback.Set(std::move(aCallback));
    return *this;
}

LevelLoader& LevelLoader::OnFailLoading(LevelLoaderCallback aCallback) {
    _failLoadingCallback.Set(std::move(aCallback));
    return *this;
}

void LevelLoader::OnDestroy() {
    // The handler holds this loader by plain pointer.
    if (_unloadedHandlerAdded) EventFinishUnloading.Remove(this, &LevelLoader::UnloadedHandler);
    _unloadedHandlerAdded = false;
}

// Repeats are kept, so loading one scene twice adds two entries. With ten names stored, an
// eleventh pushes out the oldest.
void LevelLoader::AddToHistory(const std::string& aSceneName) {
    scenesHistory.push_back(aSceneName);
    if (scenesHistory.size() > kHistoryLimit) scenesHistory.erase(scenesHistory.begin());
}

std::string LevelLoader::LastHistoryEntry() const { return scenesHistory.empty() ? std::string() : scenesHistory.back(); }

Platform::Run LevelLoader::FollowOperation(std::shared_ptr<Platform::AsyncOperation> aOperation, std::string aSceneName,
                                           LevelLoaderEvent& aProgressEvent) {
    // Kept in the member because the calling run asks it for failed() once this one has ended.
    _operation = std::move(aOperation);
    _operation->setAllowSceneActivation(false);
    _operation->setPriority(static_cast<int>(loadThreadPriority));
    while (!_operation->isDone()) {
        const float progress = _operation->progress();
        // Both callers reset _progress to 0 first. Readings of 0, 0.4, 0.4 and 0.9 therefore raise
        // two events, for 0.4 and 0.9; the final 1.0 is raised by the caller.
        if (!Platform::Mathf::Approximately(progress, _progress)) {
            _progress = progress;
            aProgressEvent.Invoke(aSceneName, _progress);
        }
        if (progress >= 0.9f) _operation->setAllowSceneActivation(true);
        co_await Platform::NextFrame{};
    }
}

// The name is taken by value because the run outlives the call that started it, and with it the
// caller's string.
Platform::Run LevelLoader::LoadingRoutine(std::string aSceneName) {
    const HardCalculations hardCalculations;
    A::Verbose("Start loading `" + aSceneName + "` scene.", kSender);
    _stopwatch.Restart();
    _progress = 0.0f;
    // Reached before the first wait, hence still inside LoadScene: a begin-loading callback must
    // be stored before that call.
    _beginLoadingCallback.Invoke();
    EventBeginLoading.Invoke(aSceneName, 0.0f);

    co_await FollowOperation(Platform::SceneLoader::LoadSceneAsync(aSceneName), aSceneName, EventProcessLoading);
    // On failure the current scene, HasScene and the history stay as they were, and no finish
    // event is raised.
    if (_operation->failed()) {
        // The scene loader has logged the cause; a level that never arrived is not reported
        // as loaded.
        A::Error("Scene `" + aSceneName + "` was not loaded.", kSender, this);
        // Last, and out of its slot first: the callback may start the next load, which stores
        // a new one that clearing the slot after the call would lose.
        Platform::Callback<> failed;
        std::swap(failed, _failLoadingCallback);
        failed.Invoke();
        co_return;
    }
    co_await Platform::WaitSeconds{delayAfterSceneLoading};

    _progress = 1.0f;
    EventProcessLoading.Invoke(aSceneName, _progress);
    // Set before the finish event and callback, whose receivers ask CurrentScene for the new
    // level.
    _currentScene = aSceneName;
    _hasScene = true;
    AddToHistory(aSceneName);
    // The time includes the settling delay, so with the default 0.25 s it is at least about 250
    // ms.
    _stopwatch.Stop();
    A::Verbose(Platform::FormatInvariant("Scene `{0}` loaded in {1} ms.", aSceneName, _stopwatch.ElapsedMilliseconds()),
               kSender);
    // The event passes its name by reference; with a copy, a listener that changes _currentScene
    // cannot alter what the next listener receives.
    const std::string current = _currentScene;
    _failLoadingCallback.Clear(); // it was for this load, which did not fail
    EventFinishLoading.Invoke(current, 1.0f);
    _finishLoadingCallback.Invoke();
}

Platform::Run LevelLoader::UnloadingRoutine(std::string aSceneName) {
    const HardCalculations hardCalculations;
    A::Verbose("Start unloading `" + aSceneName + "` scene.", kSender);
    _stopwatch.Restart();
    co_await Platform::WaitSeconds{kUnloadDelay};
    _progress = 0.0f;
    // Called while the scene still exists, which lets LevelManager::UnloadStep take the level's
    // entities out of the engine first.
    _beginUnloadingCallback.Invoke();
    EventBeginUnloading.Invoke(aSceneName, 0.0f);

    co_await FollowOperation(Platform::SceneLoader::UnloadSceneAsync(aSceneName), aSceneName, EventProcessUnloading);
    // A failed unload keeps the current scene and raises no finish event, so a chained load does
    // not start.
    if (_operation->failed()) {
        A::Error("Scene `" + aSceneName + "` was not unloaded.", kSender, this);
        co_return;
    }

    _progress = 1.0f;
    EventProcessUnloading.Invoke(aSceneName, _progress);
    _hasScene = false;
    _currentScene.clear();
    _stopwatch.Stop();
    A::Verbose(Platform::FormatInvariant("Scene `{0}` unloaded in {1}ms.", aSceneName, _stopwatch.ElapsedMilliseconds()),
               kSender);
    // The name sent is the last one loaded, taken from the history, as _currentScene is already
    // empty. A chained load starts in here and takes over the shared members, so nothing after
    // this line may rely on them.
    EventFinishUnloading.Invoke(LastHistoryEntry(), _progress);
    _finishUnloadingCallback.Invoke();
}

} // namespace Zumbrat
