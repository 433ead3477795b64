/*
 * Ties the scene's colliders to one physics world per context, built by the first call that needs
 * it. Before each step or query the world calls back into the sync pass, which pushes changed
 * transforms and layers into it. After a step, the poses of awake bodies are written back to their
 * transforms, and only then are trigger messages sent, so listeners see the moved scene. The free
 * functions at the end forward to that world, and settings from JSON are applied key by key. An
 * epoch number lets late callers find out that their world is gone.
 */
#include "Platform/Physics/Physics.h"

#include "Platform/Core/Context.h"
#include "Platform/Core/Time.h"
#include "Platform/Log/Debug.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Physics/Collider.h"
#include "Platform/Physics/Internal/SceneBridge.h"
#include "Platform/Physics/Rigidbody.h"
#include "Platform/Physics/TriggerListener.h"
#include "Platform/Resources/AssetRoot.h"
#include "Platform/Scene/CreationBatch.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Serialization/Json.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Platform::Physics {

namespace Detail {
namespace {

// The step runs before other after-fixed-step hooks, so they see this step's results.
constexpr int kStepOrder = -1000;

// The world lives in the context. Colliders destroyed after it (later in the context's end)
// find no state for their epoch and leave nothing; they never bring the world back.
struct SceneSlot {
    std::unique_ptr<SceneState> state;
};

std::unique_ptr<SceneState>& Slot() { return Context::Current().Get<SceneSlot>().state; }

// Unlike State(), this builds nothing: it gives null both when the context has no slot and when
// the slot is still empty. Teardown, batch end and the sync pass use it so that they cannot create
// a world by asking about one.
SceneState* Existing() {
    SceneSlot* slot = Context::FindInCurrent<SceneSlot>();
    return slot ? slot->state.get() : nullptr;
}

// Sends one side of a contact to the listeners on aTo's object. An inactive or destroyed receiver
// gets no message, exits included, and neither does one whose partner is already destroyed.
void Deliver(Collider& aTo, Collider& aOther, TriggerEvent::Kind aKind, std::vector<Ref<ITriggerListener>>& aScratch) {
    if (aTo.IsDestroyed() || !aTo.HasGameObject() || aOther.IsDestroyed()) return;
    GameObject& object = aTo.gameObject();
    if (!object.activeInHierarchy()) return;
    const Ref<Collider> other = RefTo(&aOther);
    aScratch.clear();
    object.GetComponents<ITriggerListener>(aScratch);
    const bool enter = aKind == TriggerEvent::Kind::Enter;
    for (const Ref<ITriggerListener>& listener : aScratch) {
        // The list was gathered before the first call, and an earlier listener may have destroyed
        // a later one, so each reference is tested just before use.
        if (!listener) continue;
        // Exceptions stop here, one listener at a time: the remaining listeners, the other side of
        // the pair and the later events still get their messages.
        try {
            if (enter) listener->OnTriggerEnter(other);
            else listener->OnTriggerExit(other);
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Exception in ") + (enter ? "OnTriggerEnter" : "OnTriggerExit") + " of " +
                                listener.Owner()->ToString() + ": " + e.what(),
                            listener.Owner().get());
        } catch (...) {
            Debug::LogError(std::string("Unknown exception in ") + (enter ? "OnTriggerEnter" : "OnTriggerExit") +
                                " of " + listener.Owner()->ToString(),
                            listener.Owner().get());
        }
    }
}

// Reads settings from JSON text; aSource names it in the warnings.
bool LoadSettingsText(const std::string& aText, const std::string& aSource) {
    // Read like every data file: bounded depth, every error of the JSON library caught.
    Result<Json> data = ReadJson(aText, aSource);
    if (!data) {
        Debug::LogWarning("Physics settings: " + data.error());
        return false;
    }
    return LoadSettings(nlohmann::json(data.value()));
}

} // namespace

// Gives the context's state, building it on first use. The slot is filled before the settings are
// read because LoadSettings calls State() again: that nested call must find this state, or it
// would start building another one.
SceneState& SceneBridge::State() {
    auto& slot = Slot();
    if (!slot) {
        slot = std::make_unique<SceneState>();
        slot->epoch = Context::NewSerial(); // never the epoch of a world of an earlier context
        slot->world = std::make_unique<PhysicsWorld>();
        slot->world->setBeforeQuery([] { SceneBridge::SyncAll(); });
        CreationBatch::AddEndHandler(&SceneBridge::EndBatch);
        slot->hook = PlayerLoop::AddHook(
            LoopPhase::AfterFixedStep, [] { Simulate(Time::fixedDeltaTime()); }, kStepOrder);
        // Like an engine's project settings, the layers, tags and gravity hold from the
        // world's first use on; a project without the file keeps the defaults.
        if (AssetRoot::Exists(kSettingsAsset)) {
            if (const Result<std::string> text = AssetRoot::ReadFile(kSettingsAsset))
                LoadSettingsText(text.value(), kSettingsAsset);
            else
                Debug::LogWarning(std::string("Physics settings: ") + kSettingsAsset + ": " + text.error());
        }
    }
    return *slot;
}

// Gives the state only if it is the one the caller knew. A collider that joined a world with epoch
// 5 gets null once the context holds a world with epoch 6, so its old slot index is never applied
// to the new list.
SceneState* SceneBridge::StateFor(std::uint64_t aEpoch) {
    SceneState* state = Existing();
    return (state && state->epoch == aEpoch) ? state : nullptr;
}

void SceneBridge::HoldJoinsForBatch(SceneState& aState) {
    // The flag limits a batch to one hold however many colliders ask, which matches the single
    // release in EndBatch.
    if (aState.batchHold || !CreationBatch::IsOpen()) return;
    aState.batchHold = true;
    aState.world->HoldJoins();
}

void SceneBridge::EndBatch() {
    SceneState* s = Existing();
    if (s == nullptr || !s->batchHold) return;
    s->batchHold = false;
    s->world->ReleaseJoins();
}

// The list holds plain pointers, so a collider has to leave before it is destroyed. Its index is
// stored in the collider, which lets Leave find it without a search.
void SceneBridge::Join(Collider& aCollider) {
    SceneState& s = State();
    aCollider._slot = s.joined.size();
    s.joined.push_back(&aCollider);
    aCollider._joined = true;
}

void SceneBridge::Leave(Collider& aCollider) {
    aCollider._joined = false;
    SceneState* s = StateFor(aCollider._epoch);
    if (s == nullptr) return;
    const std::size_t slot = aCollider._slot;
    if (slot >= s->joined.size() || s->joined[slot] != &aCollider) return;
    // Removal moves the last entry into the gap and corrects that entry's index. With A, B, C and
    // A leaving, C goes to index 0 and the list becomes C, B. The order of joining is therefore
    // not kept.
    s->joined[slot] = s->joined.back();
    s->joined[slot]->_slot = slot;
    s->joined.pop_back();
}

void SceneBridge::Sync(Collider& aCollider, PhysicsWorld& aWorld) {
    if (!aCollider.HasGameObject()) return;
    const int layer = aCollider.gameObject().layer();
    // Layers are compared before the transform stamp, since a layer change leaves the stamp as it
    // was and the early return below would skip it.
    if (layer != aCollider._layer) {
        aCollider._layer = layer;
        aWorld.setLayer(aCollider._id, layer);
    }
    const Transform& t = aCollider.transform();
    if (t.changeStamp() == aCollider._syncedStamp) return;
    // Equal stamps mean the world already has this scale and pose, so a collider that has not
    // moved costs one comparison even when the whole list is walked.
    aCollider._syncedStamp = t.changeStamp();
    aWorld.setScaleAndPose(aCollider._id, t.lossyScale(), Pose{t.position(), t.rotation()});
}

void SceneBridge::SyncAll() {
    SceneState* s = Existing();
    if (s == nullptr) return;
    // Nothing moved and no layer changed anywhere since the last pass: nothing to do (the
    // common case for queries).
    const std::uint64_t stamp = Transform::LatestChangeStamp();
    const std::uint64_t layerChanges = GameObject::LayerChangeCount();
    if (s->syncedOnce && stamp == s->syncedStamp && layerChanges == s->syncedLayers) return;
    if (!s->syncedOnce || layerChanges != s->syncedLayers) {
        // A layer change is not a transform change: look at every collider.
        for (std::size_t i = 0; i < s->joined.size(); ++i) Sync(*s->joined[i], *s->world);
    } else {
        // Only the colliders whose transforms changed: their objects are on the changed list.
        for (Transform* t : Transform::ChangedWatched(Transform::Watcher::Physics)) {
            if (!t->HasGameObject()) continue;
            GameObject& object = t->gameObject();
            // The list names transforms, and one object may carry several colliders, so every
            // component is looked at.
            for (std::size_t c = 0; c < object.componentCount(); ++c) {
                Collider* collider = AsCollider(object.ComponentAt(c));
                if (collider != nullptr && collider->IsInWorld()) Sync(*collider, *s->world);
            }
        }
    }
    // Cleared after either branch, as the full walk has covered the listed transforms too. The
    // stamps stored next are those read before the walk, so a change made during it would still
    // differ at the next call.
    Transform::ClearChangedWatched(Transform::Watcher::Physics);
    s->syncedStamp = stamp;
    s->syncedLayers = layerChanges;
    s->syncedOnce = true;
}

Collider* SceneBridge::AsCollider(Component* aComponent) {
    return FamilyCast<Collider>(aComponent);
}

// Copies the simulated poses to the transforms. Bodies that are not awake are left out, so their
// transforms are not marked as changed.
void SceneBridge::WriteBack() {
    SceneState& s = State();
    for (const ColliderId id : s.world->awakeBodies()) {
        auto* collider = static_cast<Collider*>(s.world->userData(id));
        if (collider == nullptr || !collider->_joined || !collider->HasGameObject()) continue;
        const Pose pose = s.world->pose(id);
        Transform& t = collider->transform();
        t.SetPositionAndRotation(pose.position, pose.rotation);
        collider->_syncedStamp = t.changeStamp(); // the world already has this pose
    }
}

void SceneBridge::SendTriggerMessages() {
    SceneState& s = State();
    if (s.world->triggerEvents().empty()) return;
    // A message may change the world (deactivate, destroy); work from a copy.
    const std::vector<TriggerEvent> events = s.world->triggerEvents();
    // The epoch is checked again for each event, because a listener may end this world or cause
    // another to be built; the rest of the events then have no meaning and are dropped.
    const std::uint64_t epoch = s.epoch;
    std::vector<Ref<ITriggerListener>> scratch;
    for (const TriggerEvent& e : events) {
        SceneState* now = StateFor(epoch);
        if (now == nullptr) return;
        if (!now->world->IsValid(e.a) || !now->world->IsValid(e.b)) continue;
        auto* a = static_cast<Collider*>(now->world->userData(e.a));
        auto* b = static_cast<Collider*>(now->world->userData(e.b));
        if (a == nullptr || b == nullptr) continue;
        Deliver(*a, *b, e.kind, scratch);
        // The first delivery may have destroyed either collider, so both ids are tested again
        // before the raw pointers are used. The state is tested first, since `now` may be read
        // only while it still exists.
        if (StateFor(epoch) == nullptr || !now->world->IsValid(e.b) || !now->world->IsValid(e.a)) continue;
        Deliver(*b, *a, e.kind, scratch);
    }
}

} // namespace Detail

using Detail::SceneBridge;

namespace {

// On a miss aOut keeps whatever the caller had in it. On a hit without a usable collider the three
// references are reset, so a reused result does not carry over those of an earlier hit.
bool FillHit(const std::optional<RayHit>& aHit, RaycastHit& aOut) {
    if (!aHit) return false;
    aOut.point = aHit->point;
    aOut.normal = aHit->normal;
    aOut.distance = aHit->distance;
    auto* collider = static_cast<Collider*>(aHit->userData);
    if (collider != nullptr && collider->HasGameObject()) {
        aOut.collider = RefTo(collider);
        aOut.transform = RefTo(&collider->transform());
        aOut.rigidbody = collider->attachedRigidbody();
    } else {
        aOut.collider.Reset();
        aOut.transform.Reset();
        aOut.rigidbody.Reset();
    }
    return true;
}

} // namespace

bool Raycast(const glm::vec3& aOrigin, const glm::vec3& aDirection, RaycastHit& aHit, float aMaxDistance,
             LayerMask aMask) {
    return FillHit(SceneBridge::State().world->Raycast(aOrigin, aDirection, aMaxDistance, aMask), aHit);
}

bool Raycast(const glm::vec3& aOrigin, const glm::vec3& aDirection, float aMaxDistance, LayerMask aMask) {
    return SceneBridge::State().world->Raycast(aOrigin, aDirection, aMaxDistance, aMask).has_value();
}

bool Linecast(const glm::vec3& aStart, const glm::vec3& aEnd, RaycastHit& aHit, LayerMask aMask) {
    return FillHit(SceneBridge::State().world->Linecast(aStart, aEnd, aMask), aHit);
}

bool Linecast(const glm::vec3& aStart, const glm::vec3& aEnd, LayerMask aMask) {
    return SceneBridge::State().world->Linecast(aStart, aEnd, aMask).has_value();
}

glm::vec3 gravity() { return SceneBridge::State().world->gravity(); }
// State() reads the project's settings file before this assignment runs, so a value set here
// replaces the file's even when it is the first physics call made.
void setGravity(const glm::vec3& aGravity) { SceneBridge::State().world->setGravity(aGravity); }
bool queriesHitTriggers() { return SceneBridge::State().world->queriesHitTriggers(); }
void setQueriesHitTriggers(bool aHit) { SceneBridge::State().world->setQueriesHitTriggers(aHit); }
bool autoSyncTransforms() { return SceneBridge::State().autoSync; }
void setAutoSyncTransforms(bool aSync) { SceneBridge::State().autoSync = aSync; }

void SyncTransforms() {
    // Makes sure a world exists, as SyncAll returns at once without one.
    SceneBridge::State();
    SceneBridge::SyncAll();
}

void Simulate(float aStep) {
    SceneBridge::State().world->Step(aStep); // syncs first
    SceneBridge::WriteBack();
    SceneBridge::SendTriggerMessages();
}

const PhysicsLayers& layers() { return SceneBridge::State().world->layers(); }
void setLayers(const PhysicsLayers& aLayers) { SceneBridge::State().world->setLayers(aLayers); }
LayerMask GetMask(std::initializer_list<std::string_view> aLayerNames) { return layers().GetMask(aLayerNames); }
int NameToLayer(std::string_view aName) { return layers().NameToLayer(aName); }
const std::string& LayerToName(int aLayer) { return layers().LayerToName(aLayer); }
const TagTable& tags() { return SceneBridge::State().tags; }

// Applies each key it can and returns false if any was bad; absent keys keep their current values.
// With "gravity": [0, -9.81] and "queriesHitTriggers": false, gravity stays as it was with a
// warning, the second key takes effect, and the result is false.
bool LoadSettings(const nlohmann::json& aSettings) {
    auto& s = SceneBridge::State();
    if (!aSettings.is_object()) {
        Debug::LogWarning("Physics settings: not an object");
        return false;
    }
    bool clean = true;
    PhysicsLayers layerTable = s.world->layers();
    // Load stands to the left of && so that it runs whatever `clean` already is; the other way
    // round, an earlier failure would skip it. The table starts as a copy of the current layers.
    clean = layerTable.Load(aSettings) && clean;
    s.world->setLayers(layerTable);
    if (auto it = aSettings.find("gravity"); it != aSettings.end()) {
        // Type and length are checked first because the JSON library throws when a value that is
        // not a number is read as a float.
        if (it->is_array() && it->size() == 3 && (*it)[0].is_number() && (*it)[1].is_number() && (*it)[2].is_number())
            s.world->setGravity({(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()});
        else {
            Debug::LogWarning("Physics settings: \"gravity\" is not three numbers");
            clean = false;
        }
    }
    if (auto it = aSettings.find("queriesHitTriggers"); it != aSettings.end()) {
        if (it->is_boolean()) s.world->setQueriesHitTriggers(it->get<bool>());
        else {
            Debug::LogWarning("Physics settings: \"queriesHitTriggers\" is not a boolean");
            clean = false;
        }
    }
    if (auto it = aSettings.find("tags"); it != aSettings.end()) clean = s.tags.Load(*it) && clean;
    return clean;
}

// Opens aPath directly as a file, not through AssetRoot. If it cannot be opened or parsed, no
// setting is changed.
bool LoadSettingsFile(const std::string& aPath) {
    std::ifstream in(aPath);
    if (!in) {
        Debug::LogWarning("Physics settings: cannot open \"" + aPath + "\"");
        return false;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Detail::LoadSettingsText(text, aPath);
}

// Builds the world if needed. The reference is good only as long as the context's state, so fetch
// it again rather than keep it.
PhysicsWorld& SceneWorld() { return *SceneBridge::State().world; }

} // namespace Platform::Physics
