/*
 * Loads preset assets by path and registers their pool entries from the engine's step. AddPreset
 * fills pools, StartLoading counts their entries in the cursor and joins the engine, and Execute
 * then moves the cursor one batch per step until it is done and takes the loader out again.
 * _isStarted ties the two together: it blocks a second start and makes Execute do nothing while
 * idle.
 */
#include "Libraries/Hivekit/Pools/KivPoolLoaderSystem.h"

#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Pools/KivPool.h"
#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Loading/Resources.h"
#include "Platform/Scene/GameObject.h"

#include <span>
#include <utility>

namespace Hivekit::Pools {

KivPoolLoaderSystem& KivPoolLoaderSystem::AddPreset(std::string_view aFileName) {
    Platform::Ref<KivPoolPreset> preset = Platform::Resources::Load<KivPoolPreset>(aFileName);
    if (!preset) {
        const std::string message = "Can't load `" + std::string(aFileName) + "` pool asset!";
        A::Assert(true, message, *this, nullptr, true);
        // The assertion writes nothing; the warning tells why the loader goes on without it.
        A::Editor::Warning(message, *this);
        return *this;
    }
    pools.push_back(std::move(preset));
    return *this;
}

KivPoolLoaderSystem& KivPoolLoaderSystem::AddPresets(std::initializer_list<std::string_view> aFileNames) {
    // Each path is loaded at once and in list order; one that fails does not stop the rest.
    for (const auto fileName : aFileNames) AddPreset(fileName);
    return *this;
}

KivPoolLoaderSystem& KivPoolLoaderSystem::AddPresets(const std::vector<std::string>& aFileNames) {
    for (const auto& fileName : aFileNames) AddPreset(fileName);
    return *this;
}

KivPoolLoaderSystem& KivPoolLoaderSystem::OnStart(Callback aCallback) {
    _startCallback.Set(std::move(aCallback));
    return *this;
}

KivPoolLoaderSystem& KivPoolLoaderSystem::OnComplete(Callback aCallback) {
    _completeCallback.Set(std::move(aCallback));
    return *this;
}

KivPoolLoaderSystem& KivPoolLoaderSystem::StartLoading() {
    if (_isStarted) {
        A::Editor::Warning("Already started!", *this);
        return *this;
    }
    // weak_from_this gives an empty pointer for a loader on the stack or in a unique_ptr, where
    // shared_from_this would throw. Checking here, before the scene object is made, leaves nothing
    // behind.
    const std::shared_ptr<KivPoolLoaderSystem> self = weak_from_this().lock();
    if (!self) {
        A::Error("The pool loader must be owned by a shared_ptr to join the engine.", *this);
        return *this;
    }
    if (pools.empty()) {
        A::Assert(true, "Nothig for loading!", *this, nullptr, true);
        // Goes on regardless: with nothing to load the first step completes, so whoever waits
        // for the completion callback is not left waiting.
        A::Editor::Warning("Nothig for loading!", *this);
    }

    Platform::Ref<Platform::GameObject> poolsObject = Platform::GameObject::Create("Pools");
    KivPool::SetParent(Platform::RefTo(poolsObject->transform()));

    // The count is fixed here: presets that a start handler appends lie past it and are not
    // registered by this load.
    _cursor.Reset(std::span<const Platform::Ref<KivPoolPreset>>(pools), *this);

    EventStart.Invoke(*this);
    _startCallback.Invoke(*this);

    _isStarted = true;
    Core::KivEngine::Add(self, 0);
    return *this;
}

void KivPoolLoaderSystem::Execute() {
    if (!_isStarted) return;
    _cursor.Step(std::span<const Platform::Ref<KivPoolPreset>>(pools), countPerStep);
    EventProcess.Invoke(*this, _cursor.Progress());
    if (!_cursor.IsDone()) return;

    // Cleared before the completion handlers run, so IsStarted() is already false inside them.
    _isStarted = false;
    // The scenario's walk holds a reference, but a handler may drop the last outside one.
    const std::shared_ptr<KivPoolLoaderSystem> self = shared_from_this();
    EventComplete.Invoke(*this);
    _completeCallback.Invoke(*this);
    Core::KivEngine::Remove(self);
}

} // namespace Hivekit::Pools
