#include "Libraries/Hivekit/Core/KivDelayedCallScenario.h"

#include "Platform/Core/Time.h"
#include "Platform/Log/Debug.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

namespace Hivekit::Core {

KivDelayedCallScenario::KivDelayedCallScenario() : KivScenario("Delayed Call Scenario") {}

void KivDelayedCallScenario::Add(DelayedCallPtr aDelayedCall) {
    if (_lockCount >= 1) {
        _callPending.push_back({std::move(aDelayedCall), PendingChange::Add});
        return;
    }
    _delayedCalls.push_back(std::move(aDelayedCall));
}

void KivDelayedCallScenario::Remove(DelayedCallPtr aDelayedCall) {
    if (_lockCount >= 1) {
        _callPending.push_back({std::move(aDelayedCall), PendingChange::Remove});
        return;
    }
    const auto it = std::find(_delayedCalls.begin(), _delayedCalls.end(), aDelayedCall);
    if (it != _delayedCalls.end()) _delayedCalls.erase(it);
}

void KivDelayedCallScenario::Clear() { _delayedCalls.clear(); }

void KivDelayedCallScenario::AddedToEngine() {
    KivScenario::AddedToEngine();
    _delayedCalls.clear();
    _callPending.clear();
}

void KivDelayedCallScenario::RemovedFromEngine() {
    KivScenario::RemovedFromEngine();
    _delayedCalls.clear();
    _callPending.clear();
}

bool KivDelayedCallScenario::UpdateCall(DelayedCall<>& aCall, float aDeltaTime) {
    // An action is game code run from the framework: one that fails must not take the other
    // calls of the frame (or the frame itself) down with it.
    try {
        return aCall.Update(aDeltaTime);
    } catch (const std::exception& e) {
        Platform::Debug::LogError(std::string("Delayed call failed: ") + e.what());
    } catch (...) {
        Platform::Debug::LogError("Delayed call failed: unknown exception");
    }
    return true;
}

void KivDelayedCallScenario::Execute() {
    KivScenario::Execute();
    CallLock lock(*this);
    const float deltaTime = Platform::Time::deltaTime();
    const float unscaledDeltaTime = Platform::Time::unscaledDeltaTime();
    // Newest first; calls fired here are removed by index, which does not move the entries
    // still to be visited.
    const int count = static_cast<int>(_delayedCalls.size());
    for (int index = count - 1; index >= 0; --index) {
        // Clear() from inside an action empties the list at once: skip what is gone.
        if (index >= static_cast<int>(_delayedCalls.size())) continue;
        const DelayedCallPtr call = _delayedCalls[static_cast<std::size_t>(index)];
        const bool due = UpdateCall(*call, call->isUnscaledTime ? unscaledDeltaTime : deltaTime);
        if (due && index < static_cast<int>(_delayedCalls.size()) &&
            _delayedCalls[static_cast<std::size_t>(index)] == call)
            _delayedCalls.erase(_delayedCalls.begin() + index);
    }
}

void KivDelayedCallScenario::UnlockCalls() {
    --_lockCount;
    if (_lockCount > 0) return;
    _lockCount = 0;
    // The count is read once; entries are re-issued in queue order and now apply at once.
    const std::size_t count = _callPending.size();
    for (std::size_t i = 0; i < count && i < _callPending.size(); ++i) {
        PendingCall entry = _callPending[i];
        if (entry.change == PendingChange::Add)
            Add(std::move(entry.call));
        else
            Remove(std::move(entry.call));
    }
    _callPending.clear();
}

} // namespace Hivekit::Core
