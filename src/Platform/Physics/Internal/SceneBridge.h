#pragma once
// Private: the scene side of the physics facade. The one world, the list of colliders in it
// and the player-loop hook; components reach them through SceneBridge.
#include "Platform/Physics/Physics.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Platform {
class Collider;
class Component;
}

namespace Platform::Physics::Detail {

struct SceneState {
    std::unique_ptr<PhysicsWorld> world;
    std::vector<Collider*> joined; // colliders in the world; each removes itself on leaving
    std::uint64_t epoch = 0;
    std::uint64_t syncedStamp = 0; // Transform::LatestChangeStamp() at the last full sync
    std::uint64_t syncedLayers = 0; // GameObject::LayerChangeCount() at the last full sync
    bool syncedOnce = false;
    bool batchHold = false; // the world's joins are held until the open creation batch ends
    bool autoSync = true;
    int hook = 0;
    TagTable tags;
};

struct SceneBridge {
    // The scene state, made (world, loop hook) on first use.
    static SceneState& State();
    // The state if it exists and aEpoch is its generation; nullptr otherwise. For paths that
    // must not bring the world back to life (destruction).
    static SceneState* StateFor(std::uint64_t aEpoch);

    static void Join(Collider& aCollider);
    // Inside a creation batch, the world's joins wait for the batch's end (see CreationBatch).
    static void HoldJoinsForBatch(SceneState& aState);
    static void EndBatch();
    static void Leave(Collider& aCollider);
    static void Sync(Collider& aCollider, PhysicsWorld& aWorld);
    static void SyncAll();
    // aComponent as a collider, or nullptr: what a dynamic cast gives, told by the component's
    // family (the sync looks at every component of each moved object).
    static Collider* AsCollider(Component* aComponent);
    static void WriteBack();
    static void SendTriggerMessages();
};

} // namespace Platform::Physics::Detail
