#pragma once
// The engine-style physics facade over the scene's one physics world:
//   Physics::Raycast(origin, direction, hit, maxDistance, layerMask)
//   Physics::Linecast(start, end, hit, layerMask)
//   Physics::gravity() / setGravity(), layer and tag tables, project settings.
// The scene's colliders, bodies and controllers live in that world. Its step runs in every
// fixed step of the player loop, after the behaviours' FixedUpdate (as in the engine):
// transforms are synced in, the world steps, simulated bodies write their poses back to their
// transforms, then the trigger messages go out.
//
// Transform sync: every change of a collider's transform (or of a parent, scale included) is
// pushed into the world before every step, query and controller move. This is always on;
// autoSyncTransforms is kept as a setting for code that sets it, without other effect.
//
// Queries report triggers unless setQueriesHitTriggers(false) (the engine's default is on).
// A ray that starts inside a collider does not report that collider; mesh back faces are
// never hit.
#include "Platform/Core/Object.h"
#include "Platform/Physics/PhysicsLayers.h"
#include "Platform/Physics/PhysicsTypes.h"
#include "Platform/Physics/PhysicsWorld.h"
#include "Platform/Physics/TagTable.h"

#include <nlohmann/json_fwd.hpp>

#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>

namespace Platform {

class Collider;
class Rigidbody;
class Transform;

// A query's closest hit in scene terms.
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Ref<Collider> collider;
    Ref<Transform> transform; // the collider's object's transform
    Ref<Rigidbody> rigidbody; // none unless the object has one
};

namespace Physics {

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Closest hit along the ray. On a miss aHit is left as it was (point at the origin for a
// default one) and the result is false.
bool Raycast(const glm::vec3& aOrigin, const glm::vec3& aDirection, RaycastHit& aHit, float aMaxDistance = kInfinity,
             LayerMask aMask = kDefaultRaycastLayers);
bool Raycast(const glm::vec3& aOrigin, const glm::vec3& aDirection, float aMaxDistance = kInfinity,
             LayerMask aMask = kDefaultRaycastLayers);
// Closest hit on the segment from aStart to aEnd.
bool Linecast(const glm::vec3& aStart, const glm::vec3& aEnd, RaycastHit& aHit, LayerMask aMask = kDefaultRaycastLayers);
bool Linecast(const glm::vec3& aStart, const glm::vec3& aEnd, LayerMask aMask = kDefaultRaycastLayers);

glm::vec3 gravity();
void setGravity(const glm::vec3& aGravity);
bool queriesHitTriggers();
void setQueriesHitTriggers(bool aHit);
bool autoSyncTransforms();
void setAutoSyncTransforms(bool aSync);
// Pushes pending transform changes into the world now (queries and steps do it themselves).
void SyncTransforms();
// One physics step of aStep seconds: sync, simulate, write bodies back, send trigger messages.
// The player loop calls it with the fixed delta; tests may call it directly.
void Simulate(float aStep);

// Layers ("LayerMask" helpers) and tags.
const PhysicsLayers& layers();
void setLayers(const PhysicsLayers& aLayers);
LayerMask GetMask(std::initializer_list<std::string_view> aLayerNames);
int NameToLayer(std::string_view aName);
const std::string& LayerToName(int aLayer);
const TagTable& tags();

// Project settings: { "gravity": [x, y, z], "queriesHitTriggers": bool,
//   "layers": { "8": "Ground", ... }, "ignore": [["A", "B"], ...], "tags": ["Player", ...] }.
// Missing keys keep their values; malformed entries are skipped with a warning (false).
bool LoadSettings(const nlohmann::json& aSettings);
// Reads the settings from a JSON file; false (with a warning) if unreadable.
bool LoadSettingsFile(const std::string& aPath);
// The project's settings file, relative to the assets folder. The scene's world reads it when it
// is first used (after each statics reset too); without the file it keeps the defaults.
inline constexpr const char* kSettingsAsset = "Settings/Physics.json";

// The scene's world itself (tests, benchmarks, diagnostics).
PhysicsWorld& SceneWorld();

} // namespace Physics
} // namespace Platform
