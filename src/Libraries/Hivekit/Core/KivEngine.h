#pragma once
// The static facade of the framework: it owns the root scenario "Systems" (and, beside it, the
// entities and component families) for the whole run. Every operation here forwards to the root
// scenario; lookups usually go two levels deep: KivEngine::Get<Menu>()->Get<X>().
#include "Libraries/Hivekit/Core/KivEngineState.h"
#include "Libraries/Hivekit/Core/KivEntity.h"
#include "Libraries/Hivekit/Core/KivNodeList.h"
#include "Libraries/Hivekit/Core/KivScenario.h"
#include "Platform/Core/Ref.h"

#include <memory>
#include <string>
#include <typeindex>

namespace Platform {
class GameObject;
class Transform;
} // namespace Platform

namespace Hivekit::Core {

class KivEngine {
public:
    KivEngine() = delete;

    // The root scenario, made on first use.
    static KivScenario& Scenario();

    // --- Systems ---
    template <class T>
    static std::shared_ptr<T> Add(int aPriority) {
        return Scenario().Add<T>(aPriority);
    }
    static SystemPtr Add(SystemPtr aSystem, int aPriority);
    static SystemPtr Remove(SystemPtr aSystem);
    template <class T>
    static std::shared_ptr<T> Remove() {
        return Scenario().Remove<T>();
    }
    template <class T>
    static std::shared_ptr<T> Get() {
        return Scenario().Get<T>();
    }

    // --- Phases, one call each, walked depth first through nested scenarios ---
    static void Initialize();
    static void Deinitialize();
    static void Execute();
    static void ExecuteFixed();
    static void ExecuteLate();
    static void Cleanup();
    static void Disable();
    static void Enable();
    static void Reset();

    // --- Entities (KivEngineEntities.cpp) ---
    // Offers the entity to every family, follows its component changes, lists it (no duplicate
    // check), sets IsAddedToEngine and raises its EventAddedToEngine.
    static void AddEntity(const Platform::Ref<KivEntity>& aEntity);
    // The mirror image, with no check that the entity was added: every family lets it go, the
    // first listing is dropped, the flag is cleared and EventRemovedFromEngine is raised.
    static void RemoveEntity(const Platform::Ref<KivEntity>& aEntity);
    // The object's own entity, if any; with aIncludeChildren also every descendant's, in index
    // order, active or not.
    static void AddEntity(Platform::GameObject& aObject, bool aIncludeChildren);
    static void AddEntity(Platform::Transform& aTransform, bool aIncludeChildren);
    // Depth-first from the object found by name (active objects only), parent before children,
    // children in index order, skipping every child whose own active flag is off together with
    // its subtree. The root itself is not tested for being active. A name that finds nothing
    // raises the logger's assertion and changes nothing.
    static void AddEntitiesFromHierarchy(const std::string& aTransformName);
    static void AddEntitiesFromHierarchy(Platform::Transform& aParent);
    // The same walk with RemoveEntity: an entity whose object was deactivated since it was
    // added is not reached, and stays added.
    static void RemoveEntitiesFromHierarchy(const std::string& aTransformName);
    static void RemoveEntitiesFromHierarchy(Platform::Transform& aParent);

    // --- Nodes (KivEngineNodes.h) ---
    // The node list of node class T. The first request makes T's family and offers it every
    // entity added so far; every later request shares that family and its list.
    template <class T>
    static std::shared_ptr<KivNodeList<T>> GetNodes();
    // Drops T's family (the argument is not consulted). The list handed out keeps its nodes but
    // stops following entities; the next GetNodes<T> builds a new family and list.
    template <class T>
    static void ReleaseNodes(const std::shared_ptr<KivNodeList<T>>& aNodes);

private:
    // Subscribed to every added entity's component events; pass the change to every family.
    static void OnComponentAdded(KivEntity& aEntity, std::type_index aComponent);
    static void OnComponentRemoved(KivEntity& aEntity, std::type_index aComponent);
    static void WalkHierarchy(Platform::Transform& aParent, void (*aVisit)(const Platform::Ref<KivEntity>&));
    // The object named aTransformName among the active objects; asserts when there is none.
    static Platform::Ref<Platform::Transform> FindHierarchyRoot(const std::string& aTransformName);

    // The one place the facade's state lives: a slot of the current context, made on first use.
    static KivEngineState& State();
    // The root scenario as an owning reference, held across a phase so a reset or removal made
    // from inside a step cannot destroy the scenario being walked.
    static std::shared_ptr<KivScenario> Root();
};

} // namespace Hivekit::Core

#include "Libraries/Hivekit/Core/KivEngineNodes.h"
