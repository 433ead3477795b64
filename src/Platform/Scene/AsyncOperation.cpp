/*
 * Ends an operation and tells its listeners. Finish and Fail set the final state before they run
 * the list, so a listener reads the outcome, and one added from inside a callback runs at once.
 */
#include "Platform/Scene/AsyncOperation.h"

#include "Platform/Log/Debug.h"

#include <exception>

namespace Platform {
namespace {
void RunListeners(AsyncOperation& aOp, std::vector<std::function<void(AsyncOperation&)>>& aListeners) {
    // Listeners may add listeners (which then run at once, the operation being done).
    auto listeners = std::move(aListeners);
    // The operation's own list is empty before the first call, so a later Finish or Fail would not
    // run these listeners again.
    aListeners.clear();
    for (auto& listener : listeners) {
        try {
            if (listener) listener(aOp);
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Exception in a completion callback of scene '") + aOp.sceneName() + "': " + e.what());
        } catch (...) {
            Debug::LogError("Unknown exception in a completion callback of scene '" + aOp.sceneName() + "'.");
        }
    }
}
} // namespace

AsyncOperation::AsyncOperation(Kind aKind, std::string aSceneName) : _kind(aKind), _sceneName(std::move(aSceneName)) {}

void AsyncOperation::AddCompletedListener(std::function<void(AsyncOperation&)> aListener) {
    if (!aListener) return;
    if (_done) {
        // A list of one lets a late listener share the exception handling above.
        std::vector<std::function<void(AsyncOperation&)>> one{std::move(aListener)};
        RunListeners(*this, one);
        return;
    }
    _listeners.push_back(std::move(aListener));
}

void AsyncOperation::Internal::Finish(AsyncOperation& aOp) {
    aOp._progress = 1.0f;
    aOp._done = true;
    RunListeners(aOp, aOp._listeners);
}

// An operation that fails at 0.9 is done with its progress still at 0.9, so waiting for progress 1
// would never end; isDone is the test to use.
void AsyncOperation::Internal::Fail(AsyncOperation& aOp, std::string aError) {
    aOp._failed = true;
    aOp._error = std::move(aError);
    aOp._done = true;
    RunListeners(aOp, aOp._listeners);
}

} // namespace Platform
