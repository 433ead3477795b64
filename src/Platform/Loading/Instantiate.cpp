/*
 * Puts copies of a template into a scene. The overloads only fill a BuildOptions and pass it to
 * Build, which picks the target scene and lets the template's ObjectTree create the objects there.
 * Problems are logged and come back as an empty Ref, so callers must test the result.
 */
#include "Platform/Loading/Instantiate.h"

#include "Platform/Loading/ObjectTree.h"
#include "Platform/Log/Debug.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Scene/Transform.h"

namespace Platform {
namespace {
Ref<GameObject> Build(const Ref<Template>& aTemplate, const BuildOptions& aOptions) {
    if (!aTemplate) {
        Debug::LogError("Instantiate: the template is missing or destroyed.");
        return {};
    }
    Scene* scene = nullptr;
    if (aOptions.parent) {
        // The order matters: gameObject() is asked only once the parent is known to be alive and
        // attached to an object. A refusal leaves before anything is created.
        if (aOptions.parent->IsDestroyed() || !aOptions.parent->HasGameObject() || !aOptions.parent->gameObject().scene()) {
            Debug::LogError("Instantiate: the parent of '" + aTemplate->name() + "' is destroyed.");
            return {};
        }
        scene = aOptions.parent->gameObject().scene();
    } else {
        scene = &SceneManager::ActiveSceneOrDefault();
    }
    auto roots = aTemplate->tree().Build(*scene, aOptions);
    if (!roots) {
        Debug::LogError("Instantiate: " + roots.error());
        return {};
    }
    return roots->empty() ? Ref<GameObject>() : roots->front();
}
} // namespace

Ref<GameObject> Instantiate(const Ref<Template>& aTemplate) { return Build(aTemplate, {}); }

Ref<GameObject> Instantiate(const Ref<Template>& aTemplate, const Vector3& aPosition, const Quaternion& aRotation) {
    BuildOptions options;
    options.position = aPosition;
    options.rotation = aRotation;
    return Build(aTemplate, options);
}

Ref<GameObject> Instantiate(const Ref<Template>& aTemplate, Transform& aParent, bool aWorldPositionStays) {
    BuildOptions options;
    options.parent = &aParent;
    options.worldPositionStays = aWorldPositionStays;
    return Build(aTemplate, options);
}

Ref<GameObject> Instantiate(const Ref<Template>& aTemplate, const Vector3& aPosition, const Quaternion& aRotation,
                            Transform& aParent) {
    // The tree writes position and rotation as world values after attaching the root, so they
    // replace the pose that parenting gave it.
    BuildOptions options;
    options.parent = &aParent;
    options.position = aPosition;
    options.rotation = aRotation;
    return Build(aTemplate, options);
}

} // namespace Platform
