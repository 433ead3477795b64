#pragma once
// KivPool: the static registry of pools, one KivPoolContainer per template, found by the
// template's name or by its hash (KivPoolHash). Containers are appended in registration order
// and never removed; there is no duplicate check, so two templates with the same name make two
// pools and every look-up reaches the first.
//
// Every take goes through the hash: a name is hashed and looked up like a hash. A hash that
// matches no pool gives the editor warning "Can't find the `<hash>` in the pool!" (the number,
// not a name). The forms with a position (and rotation) set the world pose after the take,
// i.e. after the take path has activated the object and its handlers have run.
//
// Scene layout: each pool's scene object is named like its template and sits under the
// registry's parent (the "Pools" object a loader makes), or at the scene root without one.
#include "Libraries/Hivekit/Pools/KivPoolContainer.h"
#include "Libraries/Hivekit/Pools/KivPoolHash.h"
#include "Libraries/Hivekit/Pools/KivPoolPreset.h"
#include "Libraries/Hivekit/Pools/KivPoolable.h"
#include "Platform/Core/Ref.h"
#include "Platform/Math/Vector.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Hivekit::Pools {

class KivPool {
public:
    KivPool() = delete;

    static std::int32_t Hash(std::string_view aName) { return KivPoolHash(aName); }

    // Registers one pool: a scene object named like the template (under the parent, if any)
    // and a container with the item's initial objects.
    static void Add(const KivPoolPreset::Item& aSource);
    static void SetParent(const Platform::Ref<Platform::Transform>& aParent);
    static const Platform::Ref<Platform::Transform>& Parent();

    // Takes: the taken object's scene object, or nothing.
    static Platform::Ref<Platform::GameObject> Get(std::int32_t aHash);
    static Platform::Ref<Platform::GameObject> Get(std::string_view aName, const Platform::Vector3& aPosition);
    static Platform::Ref<Platform::GameObject> Get(std::int32_t aHash, const Platform::Vector3& aPosition);
    static Platform::Ref<Platform::GameObject> Get(std::string_view aName, const Platform::Vector3& aPosition,
                                                   const Platform::Quaternion& aRotation);
    static Platform::Ref<Platform::GameObject> Get(std::int32_t aHash, const Platform::Vector3& aPosition,
                                                   const Platform::Quaternion& aRotation);

    // Takes as the matching form above and returns the taken object's component T, or nothing
    // when nothing was taken. An object without a T goes back to its pool with a warning.
    template <class T>
    static Platform::Ref<T> Get(std::string_view aName) {
        return Get<T>(Hash(aName));
    }
    template <class T>
    static Platform::Ref<T> Get(std::int32_t aNameHash) {
        return KivPoolContainer::ComponentOrReturn<T>(Take(aNameHash));
    }
    template <class T>
    static Platform::Ref<T> Get(std::string_view aName, const Platform::Vector3& aPosition) {
        return Get<T>(Hash(aName), aPosition);
    }
    template <class T>
    static Platform::Ref<T> Get(std::int32_t aHash, const Platform::Vector3& aPosition) {
        auto taken = Take(aHash);
        if (taken) taken->transform().setPosition(aPosition);
        return KivPoolContainer::ComponentOrReturn<T>(taken);
    }
    template <class T>
    static Platform::Ref<T> Get(std::string_view aName, const Platform::Vector3& aPosition,
                                const Platform::Quaternion& aRotation) {
        return Get<T>(Hash(aName), aPosition, aRotation);
    }
    template <class T>
    static Platform::Ref<T> Get(std::int32_t aHash, const Platform::Vector3& aPosition,
                                const Platform::Quaternion& aRotation) {
        auto taken = Take(aHash);
        if (taken) {
            taken->transform().setPosition(aPosition);
            taken->transform().setRotation(aRotation);
        }
        return KivPoolContainer::ComponentOrReturn<T>(taken);
    }

    // The first container whose name (exact text) or hash matches; null when none. No message.
    static std::shared_ptr<KivPoolContainer> GetContainer(std::string_view aName);
    static std::shared_ptr<KivPoolContainer> GetContainer(std::int32_t aHash);

    // Every pool's name, in registration order.
    static std::vector<std::string> GetPoolNames();
    // Appends to aTarget the names of the pools whose Has<T>() is true (which may grow an
    // empty pool by one object), in registration order, and returns it.
    template <class T>
    static std::vector<std::string>& GetPoolNames(std::vector<std::string>& aTarget) {
        for (const auto& container : Containers())
            if (container->Has<T>()) aTarget.push_back(container->name);
        return aTarget;
    }
    template <class T>
    static std::vector<std::string> GetPoolNames() {
        std::vector<std::string> names;
        GetPoolNames<T>(names);
        return names;
    }

    // One forced log line "Pool `<name>` grew by <GrowCount>" per pool that made any object.
    static void DebugInfo();

    static const std::vector<std::shared_ptr<KivPoolContainer>>& Containers();

private:
    // The base of every take: the poolable taken from the first pool with the hash.
    static Platform::Ref<KivPoolable> Take(std::int32_t aHash);
};

} // namespace Hivekit::Pools
