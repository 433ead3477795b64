#pragma once
// AsyncOperation: a scene load or unload in progress (SceneLoader). Read on the main thread;
// the loader advances it once per frame, never inside the call that started it.
//
//   progress()    0 while queued; 0.9 once a load has read its file (held there until
//                 allowSceneActivation is true); 1 when done
//   isDone()      true from the frame the operation finished (also when it failed)
//   failed()      the operation finished without doing its work; error() says why
//   completed     listeners run on the main thread when it finishes; one added after that runs
//                 at once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class Scene;

class AsyncOperation {
public:
    enum class Kind { Load, Unload };

    AsyncOperation(Kind aKind, std::string aSceneName);

    Kind kind() const { return _kind; }
    const std::string& sceneName() const { return _sceneName; }
    float progress() const { return _progress; }
    bool isDone() const { return _done; }
    bool failed() const { return _failed; }
    const std::string& error() const { return _error; }

    // A load waits at 0.9 until this is true (true by default).
    bool allowSceneActivation() const { return _allowActivation; }
    void setAllowSceneActivation(bool aAllow) { _allowActivation = aAllow; }
    // Background-loading priority: kept for callers, no effect here.
    int priority() const { return _priority; }
    void setPriority(int aPriority) { _priority = aPriority; }

    // The scene made by a load (set when its objects are created) or taken by an unload.
    std::shared_ptr<Scene> scene() const { return _scene; }

    void AddCompletedListener(std::function<void(AsyncOperation&)> aListener);

    // --- Driven by the SceneLoader. ---
    struct Internal;

private:
    friend struct Internal;

    Kind _kind;
    std::string _sceneName;
    float _progress = 0.0f;
    bool _done = false;
    bool _failed = false;
    std::string _error;
    bool _allowActivation = true;
    int _priority = 0;
    std::shared_ptr<Scene> _scene;
    std::vector<std::function<void(AsyncOperation&)>> _listeners;
};

struct AsyncOperation::Internal {
    static void SetProgress(AsyncOperation& aOp, float aProgress) { aOp._progress = aProgress; }
    static void SetScene(AsyncOperation& aOp, std::shared_ptr<Scene> aScene) { aOp._scene = std::move(aScene); }
    // Marks it done (progress 1) and runs the listeners.
    static void Finish(AsyncOperation& aOp);
    // Marks it done as failed (progress kept) and runs the listeners.
    static void Fail(AsyncOperation& aOp, std::string aError);
};

} // namespace Platform
