/*
 * Registers the pools of its presets over several frames, as a coroutine the component runs.
 * StartLoading prepares what Loading uses: the parent object, the cursor's count and the started
 * flag. Callbacks may still be chained after StartLoading, because Loading waits a frame before it
 * invokes them.
 */
#include "Libraries/Hivekit/Pools/KivPoolLoader.h"

#include "Libraries/Hivekit/Pools/KivPool.h"
#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Scene/GameObject.h"

#include <span>
#include <utility>

namespace Hivekit::Pools {

void KivPoolLoader::Start() {
    if (loadOnStart) StartLoading();
}

KivPoolLoader& KivPoolLoader::OnStart(Callback aCallback) {
    _startCallback.Set(std::move(aCallback));
    return *this;
}

KivPoolLoader& KivPoolLoader::OnComplete(Callback aCallback) {
    _completeCallback.Set(std::move(aCallback));
    return *this;
}

KivPoolLoader& KivPoolLoader::StartLoading() {
    if (_isStarted) return *this;
    if (pools.empty()) {
        A::Assert(true, "Nothing for pooling!", this, this, true);
        // The assertion writes nothing; the first batch completes an empty load.
        A::Editor::Warning("Nothing for pooling!", this, this);
    }
    Platform::Ref<Platform::GameObject> poolsObject = Platform::GameObject::Create("Pools");
    KivPool::SetParent(Platform::RefTo(poolsObject->transform()));
    _cursor.Reset(std::span<const Platform::Ref<KivPoolPreset>>(pools), this);

    _isStarted = true;
    // Refused while the object is inactive (logged by StartRun); then the loader stays idle.
    if (!StartRun(Loading())) _isStarted = false;
    return *this;
}

Platform::Run KivPoolLoader::Loading() {
    co_await Platform::NextFrame{};
    EventStart.Invoke(*this);
    _startCallback.Invoke(*this);
    for (;;) {
        // With 12 entries and countPerStep 5, EventProcess reports 5/12, 10/12 and 1 over three
        // frames.
        _cursor.Step(std::span<const Platform::Ref<KivPoolPreset>>(pools), countPerStep);
        EventProcess.Invoke(*this, _cursor.Progress());
        if (_cursor.IsDone()) break;
        co_await Platform::NextFrame{};
    }
    EventComplete.Invoke(*this);
    _completeCallback.Invoke(*this);
    // Cleared after the completion handlers, so a StartLoading call from inside one returns
    // without starting a second load.
    _isStarted = false;
}

} // namespace Hivekit::Pools
