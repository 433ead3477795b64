#pragma once
// KivPoolContainer: one pool, a stack of stored objects copied from one template. The last
// object stored is the first taken. An empty pool may grow on demand (isGrow), up to
// maxCapacity objects made in all when the cap is on (isLimitCapacity).
//
// Slots 0.._currentIndex hold the stored objects; the list only grows: storing writes into the
// next slot (or appends), taking clears the slot. The initial objects are made when the
// container is created and go through the store path, so they end up inactive.
//
// Containers are made by KivPool::Add through Create, which owns them in a shared_ptr so the
// objects they make can point back at them without keeping them alive.
#include "Libraries/Hivekit/Pools/KivPoolPreset.h"
#include "Libraries/Hivekit/Pools/KivPoolable.h"
#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Core/Ref.h"
#include "Platform/Resources/Template.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Serialization/TypeName.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Hivekit::Pools {

class KivPoolContainer : public std::enable_shared_from_this<KivPoolContainer> {
    struct Token {};

public:
    // A container for aSource, with aParent (the pool's own scene object) as the parent of
    // every object it makes, filled with the item's initial objects.
    static std::shared_ptr<KivPoolContainer> Create(const KivPoolPreset::Item& aSource,
                                                    const Platform::Ref<Platform::Transform>& aParent);
    // Made by Create only (the token keeps it private in effect).
    KivPoolContainer(Token, const KivPoolPreset::Item& aSource, Platform::Ref<Platform::Transform> aParent);

    // The template's name, and its hash (KivPoolHash); hash look-ups compare the hash only.
    std::string name;
    std::int32_t hash = 0;

    // Takes the top stored object (running its take path), or grows when empty and allowed.
    // Nothing, without a message, when the pool is empty and may not grow.
    Platform::Ref<KivPoolable> Get();
    // Get, then the taken object's component T. An object without a T goes straight back to
    // the pool (with a warning) instead of being lost to it.
    template <class T>
    Platform::Ref<T> Get() {
        return ComponentOrReturn<T>(Get());
    }

    // Runs the object's store path and pushes it. No check that it is stored already or that
    // this container made it.
    void Add(const Platform::Ref<KivPoolable>& aPoolable);

    // Makes one object from the template (counted in GrowCount even when it fails) and returns
    // its poolable, under the container's parent; nothing when the copy has no KivPoolable.
    Platform::Ref<KivPoolable> Populate();

    // Whether the top stored object carries a T. An empty pool first makes and stores one
    // object, whatever the growth settings say.
    template <class T>
    bool Has() {
        if (_currentIndex < 0) Add(Populate());
        if (_currentIndex < 0) return false;
        const auto& top = _objects[static_cast<std::size_t>(_currentIndex)];
        return top && static_cast<bool>(top->template GetComponent<T>());
    }

    // Objects made by this container so far, failed attempts and the initial ones included.
    std::int32_t GrowCount() const { return _growCount; }
    // Objects stored right now.
    std::int32_t StoredCount() const { return _currentIndex + 1; }
    const Platform::Ref<Platform::Transform>& Parent() const { return _parent; }

    // The sender text of the container's messages.
    std::string ToString() const { return "Hivekit.Pools.KivPoolContainer"; }

    // The component T of a taken object; without one the object is stored again.
    template <class T>
    static Platform::Ref<T> ComponentOrReturn(const Platform::Ref<KivPoolable>& aTaken) {
        if (!aTaken) return {};
        auto component = aTaken->template GetComponent<T>();
        if (!component) {
            A::Editor::Warning("Object `" + aTaken->name() + "` has no component `" + Platform::QualifiedTypeName<T>() +
                                   "`; it goes back to the pool.",
                               "KivPool", aTaken.Get());
            aTaken->ReturnToPool();
        }
        return component;
    }

private:
    std::vector<Platform::Ref<KivPoolable>> _objects;
    Platform::Ref<Platform::Template> _samplePrefab;
    Platform::Ref<Platform::Transform> _parent;
    std::int32_t _currentIndex = -1;
    bool _isGrow = false;
    bool _isLimitCapactiy = false;
    std::int32_t _maxCapacity = 0;
    std::int32_t _growCount = 0;
};

} // namespace Hivekit::Pools
