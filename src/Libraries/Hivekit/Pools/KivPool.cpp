/*
 * Keeps the list of pools and their common parent in the current platform context, and hands out
 * pooled objects from them. Add builds a scene object and a filled container. A take by name is
 * hashed first, then Take finds the container by hash and asks it for an object. A pool must be
 * added before its objects can be taken.
 */
#include "Libraries/Hivekit/Pools/KivPool.h"

#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Core/Context.h"
#include "Platform/Text/Format.h"

namespace Hivekit::Pools {
namespace {

struct PoolState {
    std::vector<std::shared_ptr<KivPoolContainer>> pools;
    Platform::Ref<Platform::Transform> parent;
};

// The state is looked up on each call, so the pools seen are those of the context current at that
// moment.
PoolState& State() { return Platform::Context::Current().Get<PoolState>(); }

} // namespace

void KivPool::Add(const KivPoolPreset::Item& aSource) {
    PoolState& state = State();
    const std::string objectName = aSource.prefab ? aSource.prefab->rootName() : std::string();
    Platform::Ref<Platform::GameObject> poolObject = Platform::GameObject::Create(objectName);
    // The scene object is placed before Create runs, because Create makes the initial copies at
    // once and attaches them to it.
    if (state.parent) poolObject->transform().SetParent(state.parent.Get());
    state.pools.push_back(KivPoolContainer::Create(aSource, Platform::RefTo(poolObject->transform())));
}

// Affects only pools added later; scene objects of existing pools stay where they are.
void KivPool::SetParent(const Platform::Ref<Platform::Transform>& aParent) { State().parent = aParent; }

const Platform::Ref<Platform::Transform>& KivPool::Parent() { return State().parent; }

Platform::Ref<KivPoolable> KivPool::Take(std::int32_t aHash) {
    // The container can also return nothing, for instance when it is empty and may not grow; that
    // case passes through without the warning below.
    if (auto container = GetContainer(aHash)) return container->Get();
    A::Editor::Warning(Platform::Format("Can't find the `{0}` in the pool!", aHash), "KivPool");
    return {};
}

// Writes no pose, so the object keeps the one it has after the take.
Platform::Ref<Platform::GameObject> KivPool::Get(std::int32_t aHash) {
    auto taken = Take(aHash);
    return taken ? taken->gameObjectRef() : Platform::Ref<Platform::GameObject>();
}

Platform::Ref<Platform::GameObject> KivPool::Get(std::string_view aName, const Platform::Vector3& aPosition) {
    return Get(Hash(aName), aPosition);
}

Platform::Ref<Platform::GameObject> KivPool::Get(std::int32_t aHash, const Platform::Vector3& aPosition) {
    auto taken = Take(aHash);
    if (!taken) return {};
    taken->transform().setPosition(aPosition);
    return taken->gameObjectRef();
}

Platform::Ref<Platform::GameObject> KivPool::Get(std::string_view aName, const Platform::Vector3& aPosition,
                                                 const Platform::Quaternion& aRotation) {
    return Get(Hash(aName), aPosition, aRotation);
}

Platform::Ref<Platform::GameObject> KivPool::Get(std::int32_t aHash, const Platform::Vector3& aPosition,
                                                 const Platform::Quaternion& aRotation) {
    auto taken = Take(aHash);
    if (!taken) return {};
    taken->transform().setPosition(aPosition);
    taken->transform().setRotation(aRotation);
    return taken->gameObjectRef();
}

// Compares the text itself, whereas takes by name compare hashes; two names sharing a hash are
// told apart here but not there.
std::shared_ptr<KivPoolContainer> KivPool::GetContainer(std::string_view aName) {
    for (const auto& container : State().pools)
        if (container->name == aName) return container;
    return nullptr;
}

std::shared_ptr<KivPoolContainer> KivPool::GetContainer(std::int32_t aHash) {
    for (const auto& container : State().pools)
        if (container->hash == aHash) return container;
    return nullptr;
}

std::vector<std::string> KivPool::GetPoolNames() {
    std::vector<std::string> names;
    names.reserve(State().pools.size());
    for (const auto& container : State().pools) names.push_back(container->name);
    return names;
}

void KivPool::DebugInfo() {
    for (const auto& container : State().pools) {
        // The count rises with every attempt to make a copy, including the initial fill and failed
        // ones: a pool that starts with 5 objects and later makes 2 more reports 7.
        if (container->GrowCount() > 0)
            A::LogForce(Platform::Format("Pool `{0}` grew by {1}", container->name, container->GrowCount()), "KivPool");
    }
}

// This is the live list, not a copy: calling Add while iterating over it can invalidate the
// iterators.
const std::vector<std::shared_ptr<KivPoolContainer>>& KivPool::Containers() { return State().pools; }

} // namespace Hivekit::Pools
