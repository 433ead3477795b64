#include "Platform/Loading/SceneLoader.h"

#include "Platform/Core/Context.h"
#include "Platform/Core/Time.h"
#include "Platform/Loading/ObjectTree.h"
#include "Platform/Log/Debug.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Resources/AssetRoot.h"
#include "Platform/Resources/ResourcePath.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Serialization/Json.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Platform {
namespace {
enum class Stage { Queued, Read, Activated, Unloaded };

struct Pending {
    std::shared_ptr<AsyncOperation> op;
    Stage stage = Stage::Queued;
    std::int64_t lastFrame = 0; // frame of the last step; the next one comes in a later frame
    std::shared_ptr<const ObjectTree> tree;
    std::shared_ptr<Scene> target; // an unload of a given scene
    std::string refused;           // why the name was refused at the call
    bool makeActive = false;
};

// A scene file as read and checked: kept, so a scene loaded again in the same run (a level
// played again after a loss, the random levels past the last one) is built from the tree it
// already has. It is used only while the file holds the very same text, so an edited file is
// read anew; a file that fails is never kept.
struct ParsedScene {
    std::string file;
    std::string text;
    std::shared_ptr<const ObjectTree> tree;
};
// The scene files kept at once, the most recently read last: a level and the one before it.
constexpr std::size_t kKeptScenes = 2;

struct LoaderState {
    std::vector<std::shared_ptr<Pending>> pending;
    std::vector<ParsedScene> parsed;
    bool hooked = false;
};

void Step();

LoaderState& S() { return Context::Current().Get<LoaderState>(); }

std::shared_ptr<AsyncOperation> Enqueue(AsyncOperation::Kind aKind, const std::string& aName, bool aMakeActive,
                                        std::shared_ptr<Scene> aTarget) {
    auto& s = S();
    if (!s.hooked) {
        // The loop's hooks live in the same context as this state, so the hook never outlives it.
        PlayerLoop::AddHook(LoopPhase::BeforeUpdate, [] { Step(); }, -100);
        s.hooked = true;
    }
    auto pending = std::make_shared<Pending>();
    pending->op = std::make_shared<AsyncOperation>(aKind, aName);
    pending->lastFrame = Time::frameCount();
    pending->makeActive = aMakeActive;
    pending->target = std::move(aTarget);
    if (!pending->target) {
        if (std::string problem = SceneNameProblem(aName); !problem.empty()) {
            pending->refused = "refused scene name \"" + PrintablePath(aName) + "\": " + problem;
            Debug::LogError("SceneLoader: " + pending->refused);
        }
    }
    s.pending.push_back(pending);
    return pending->op;
}

void Fail(Pending& aPending, const std::string& aError) { AsyncOperation::Internal::Fail(*aPending.op, aError); }

// The scene file at aFile read and checked whole; every problem is the one error of the result.
Result<std::shared_ptr<const ObjectTree>> ReadScene(const std::string& aFile) {
    Result<std::string> text = AssetRoot::ReadFile(aFile);
    if (!text) return Platform::Fail(aFile + ": " + text.error());
    auto& parsed = S().parsed;
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        if (it->file != aFile || it->text != text.value()) continue;
        std::rotate(it, it + 1, parsed.end()); // now the most recently read
        return parsed.back().tree;
    }
    Result<Json> json = ReadJson(text.value(), aFile);
    if (!json) return Platform::Fail(json.error());
    Result<std::unique_ptr<ObjectTree>> tree = ObjectTree::ParseScene(std::move(json).value(), aFile);
    if (!tree) return Platform::Fail(tree.error());
    std::shared_ptr<const ObjectTree> kept = std::move(tree).value();
    std::erase_if(parsed, [&](const ParsedScene& aScene) { return aScene.file == aFile; });
    if (parsed.size() >= kKeptScenes) parsed.erase(parsed.begin());
    parsed.push_back({aFile, std::move(text).value(), kept});
    return kept;
}

void StepLoad(Pending& p) {
    AsyncOperation& op = *p.op;
    switch (p.stage) {
    case Stage::Queued: {
        if (!p.refused.empty()) return Fail(p, p.refused);
        const std::string file = SceneLoader::SceneFile(op.sceneName());
        Result<std::shared_ptr<const ObjectTree>> tree = ReadScene(file);
        if (!tree) {
            Debug::LogError("SceneLoader: cannot load the scene '" + op.sceneName() + "': " + tree.error());
            return Fail(p, tree.error());
        }
        p.tree = std::move(tree).value();
        p.stage = Stage::Read;
        AsyncOperation::Internal::SetProgress(op, 0.9f);
        return;
    }
    case Stage::Read: {
        if (!op.allowSceneActivation()) return;
        p.stage = Stage::Activated;
        auto scene = SceneManager::CreateScene(op.sceneName());
        if (p.makeActive) SceneManager::SetActiveScene(scene);
        AsyncOperation::Internal::SetScene(op, scene);
        if (auto built = p.tree->Build(*scene); !built) {
            SceneManager::UnloadScene(scene);
            Debug::LogError("SceneLoader: cannot build the scene '" + op.sceneName() + "': " + built.error());
            return Fail(p, built.error());
        }
        p.tree.reset();
        return;
    }
    case Stage::Activated: AsyncOperation::Internal::Finish(op); return;
    case Stage::Unloaded: return;
    }
}

void StepUnload(Pending& p) {
    AsyncOperation& op = *p.op;
    if (p.stage == Stage::Unloaded) {
        AsyncOperation::Internal::Finish(op);
        return;
    }
    if (!p.refused.empty()) return Fail(p, p.refused);
    std::shared_ptr<Scene> scene = p.target ? p.target : SceneManager::GetSceneByName(op.sceneName());
    if (!scene || !scene->isLoaded()) {
        const std::string error = "the scene '" + op.sceneName() + "' is not loaded";
        Debug::LogError("SceneLoader: cannot unload: " + error);
        return Fail(p, error);
    }
    p.stage = Stage::Unloaded;
    AsyncOperation::Internal::SetScene(op, scene);
    SceneManager::UnloadScene(scene);
}

void Step() {
    auto& s = S();
    if (s.pending.empty()) return;
    const std::int64_t now = Time::frameCount();
    // Listeners and hooks may start operations: those join the list and wait for a later frame.
    for (std::size_t i = 0; i < s.pending.size(); ++i) {
        std::shared_ptr<Pending> p = s.pending[i];
        if (p->op->isDone() || p->lastFrame >= now) continue;
        const Stage before = p->stage;
        if (p->op->kind() == AsyncOperation::Kind::Load)
            StepLoad(*p);
        else
            StepUnload(*p);
        if (p->stage != before) p->lastFrame = now;
    }
    std::erase_if(S().pending, [](const std::shared_ptr<Pending>& p) { return p->op->isDone(); });
}
} // namespace

std::shared_ptr<AsyncOperation> SceneLoader::LoadSceneAsync(const std::string& aName) {
    return Enqueue(AsyncOperation::Kind::Load, aName, false, nullptr);
}

std::shared_ptr<AsyncOperation> SceneLoader::LoadStartScene(const std::string& aName) {
    return Enqueue(AsyncOperation::Kind::Load, aName, true, nullptr);
}

std::shared_ptr<AsyncOperation> SceneLoader::UnloadSceneAsync(const std::string& aName) {
    return Enqueue(AsyncOperation::Kind::Unload, aName, false, nullptr);
}

std::shared_ptr<AsyncOperation> SceneLoader::UnloadSceneAsync(const std::shared_ptr<Scene>& aScene) {
    if (!aScene) return Enqueue(AsyncOperation::Kind::Unload, "", false, nullptr); // refused: no name
    return Enqueue(AsyncOperation::Kind::Unload, aScene->name(), false, aScene);
}

std::size_t SceneLoader::PendingCount() { return S().pending.size(); }

std::string SceneLoader::SceneFile(const std::string& aName) { return "Scenes/" + aName + ".scene.json"; }

} // namespace Platform
