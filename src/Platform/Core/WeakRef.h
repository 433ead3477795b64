#pragma once
// WeakRef<T>: a non-owning handle for links that point back (a child's link to its owner, a
// listener's link to what it listens to). A Ref keeps its object's memory alive; two objects
// holding Refs to each other therefore keep each other's memory alive after both are destroyed.
// Hold one side of such a pair as a WeakRef and Lock() it when needed.
#include "Platform/Core/Object.h"

#include <memory>
#include <type_traits>

namespace Platform {

template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    WeakRef(const Ref<U>& aRef) : _owner(aRef.Owner()), _ptr(aRef.Get()) {}

    // A Ref while the memory is still held by someone; empty afterwards. The Ref may still
    // read as destroyed.
    Ref<T> Lock() const {
        auto owner = _owner.lock();
        if (!owner) return {};
        return Ref<T>(std::move(owner), _ptr);
    }
    bool IsAlive() const { return static_cast<bool>(Lock()); }
    explicit operator bool() const { return IsAlive(); }

    // Identity, stable even after the object is gone.
    template <class U>
    bool operator==(const WeakRef<U>& aOther) const {
        return !_owner.owner_before(aOther.OwnerWeak()) && !aOther.OwnerWeak().owner_before(_owner);
    }
    const std::weak_ptr<Object>& OwnerWeak() const { return _owner; }

private:
    std::weak_ptr<Object> _owner;
    T* _ptr = nullptr;
};

} // namespace Platform
