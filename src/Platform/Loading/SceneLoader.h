#pragma once
// SceneLoader: additive scene loading and unloading by name, spread over later frames and
// driven by a player-loop hook (BeforeUpdate, order -100). Nothing happens inside the call
// that starts an operation.
//
// A scene is the file "<assets>/Scenes/<name>.scene.json" (docs/formats.md). A name with a path
// separator or ".." is refused with a logged error (the operation fails on the next frame).
//
// Load timeline (frame F = the call):
//   F      progress 0
//   F+1    the file is read and checked as a whole; progress 0.9. A file with any problem
//          logs one error and fails the operation (isDone, failed): no object of it is made.
//          The two scene files read last in the run keep their checked tree: a scene loaded
//          again while its file holds the same text is built from it without a second read.
//   then   held at 0.9 while allowSceneActivation is false; on the first frame after the
//          reading in which it is true, the scene is created (last in the scene list) and all
//          its objects are built, then their creation hooks run (one creation batch:
//          ExecutionOrder first, then file order). Their Start calls come at the start of the
//          next frame, as for any new object.
//   next   isDone, progress 1, completion listeners (after those Start calls).
// Unload timeline: F+1 every object of the scene is destroyed (hooks run) and the scene is
// removed; F+2 isDone, progress 1, listeners. Unloading a scene that is not loaded fails.
//
// The start scene is loaded the same way at boot (LoadStartScene), and becomes the active
// scene before its objects are built, so objects that its creation hooks make land in it.
#include "Platform/Scene/AsyncOperation.h"

#include <cstddef>
#include <memory>
#include <string>

namespace Platform {

class Scene;

class SceneLoader {
public:
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& aName);
    static std::shared_ptr<AsyncOperation> LoadStartScene(const std::string& aName);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& aName);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::shared_ptr<Scene>& aScene);

    // Operations not yet done.
    static std::size_t PendingCount();
    // The file of a scene, relative to the assets root: "Scenes/<name>.scene.json".
    static std::string SceneFile(const std::string& aName);
};

} // namespace Platform
