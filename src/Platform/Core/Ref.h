#pragma once
// Ref<T>: the handle game code holds to an engine object (a scene object, a component, or an
// interface one of them implements).
//
// Destroyed engine objects must read as "none" wherever the game tests them, yet a reference to
// one must stay safe to keep, compare and use as a map key (systems remove nodes whose component
// was destroyed by looking the node up through that very reference). So a Ref keeps the object's
// memory alive through a shared_ptr to its Object base, and its truth value asks the object's
// destroyed flag:
//   - `if (ref)` / `ref == nullptr`: alive or not (empty and destroyed both read as none);
//   - `a == b`, std::hash, operator<: identity of the object, destroyed or not;
//   - `ref->member`: allowed on a destroyed object (its data is still there); throws
//     NullReferenceError on an empty Ref, which the hook dispatcher logs like any other error.
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Platform {

class Object;

// Thrown when an empty reference is dereferenced (the engine's null-reference error).
class NullReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

namespace Detail {
// Inline (defined below, once Object is complete): every handle test of every walk calls it.
inline bool IsDestroyed(const Object& aObject);
[[noreturn]] void ThrowNullReference();
std::shared_ptr<Object> SharedFromObject(Object& aObject);
} // namespace Detail

template <class T>
class Ref {
public:
    using element_type = T;

    Ref() = default;
    Ref(std::nullptr_t) {}

    // From an owning pointer to an engine object (T derives from Object).
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*> && std::is_convertible_v<U*, Object*>>>
    Ref(const std::shared_ptr<U>& aShared) : _owner(aShared), _ptr(aShared.get()) {}

    // Upcast: Ref<Derived> -> Ref<Base> or Ref<Interface>.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
    Ref(const Ref<U>& aOther) : _owner(aOther.Owner()), _ptr(aOther.Get()) {}

    // Low level: an owner and a pointer into it (used by casts and component look-ups).
    Ref(std::shared_ptr<Object> aOwner, T* aPtr) : _owner(std::move(aOwner)), _ptr(aPtr) {
        if (!_ptr) _owner.reset();
    }

    // Alive: not empty and not destroyed.
    bool IsAlive() const { return _ptr != nullptr && !Detail::IsDestroyed(*_owner); }
    explicit operator bool() const { return IsAlive(); }
    // Empty (never set or reset), as opposed to destroyed.
    bool IsEmpty() const { return _ptr == nullptr; }

    T* operator->() const {
        if (!_ptr) Detail::ThrowNullReference();
        return _ptr;
    }
    T& operator*() const {
        if (!_ptr) Detail::ThrowNullReference();
        return *_ptr;
    }
    // The raw pointer, even when destroyed; nullptr when empty. Never delete it.
    T* Get() const { return _ptr; }
    // The raw pointer only while alive.
    T* GetIfAlive() const { return IsAlive() ? _ptr : nullptr; }
    const std::shared_ptr<Object>& Owner() const { return _owner; }
    // A shared_ptr<T> sharing the object's ownership (for code that wants to own explicitly).
    std::shared_ptr<T> Shared() const { return std::shared_ptr<T>(_owner, _ptr); }

    // Checked down- or cross-cast (class, base or interface); empty when not a U.
    template <class U>
    Ref<U> Cast() const {
        if (!_ptr) return {};
        U* p = dynamic_cast<U*>(_ptr);
        if (!p) return {};
        return Ref<U>(_owner, p);
    }

    void Reset() {
        _owner.reset();
        _ptr = nullptr;
    }

    // Identity, whether destroyed or not.
    template <class U>
    bool operator==(const Ref<U>& aOther) const {
        return _owner.get() == aOther.Owner().get();
    }
    // Destroyed objects compare equal to null, as the engine's objects do.
    bool operator==(std::nullptr_t) const { return !IsAlive(); }
    template <class U>
    bool operator<(const Ref<U>& aOther) const {
        return std::less<const Object*>()(_owner.get(), aOther.Owner().get());
    }
    std::size_t Hash() const { return std::hash<const Object*>()(_owner.get()); }

private:
    std::shared_ptr<Object> _owner;
    T* _ptr = nullptr;
};

// Ref to an object given by pointer or reference, e.g. RefTo(this) inside a component. The object
// must be owned by the engine (made by GameObject::Create / AddComponent); T may be an interface
// implemented by an engine object.
template <class T>
Ref<T> RefTo(T* aObject) {
    if (!aObject) return {};
    Object* base;
    if constexpr (std::is_convertible_v<T*, Object*>) {
        base = aObject;
    } else {
        base = dynamic_cast<Object*>(aObject);
        if (!base) return {};
    }
    return Ref<T>(Detail::SharedFromObject(*base), aObject);
}
template <class T>
Ref<T> RefTo(T& aObject) {
    return RefTo(&aObject);
}

// dynamic cast helper: RefCast<IPickable>(componentRef).
template <class U, class T>
Ref<U> RefCast(const Ref<T>& aRef) {
    return aRef.template Cast<U>();
}

} // namespace Platform

template <class T>
struct std::hash<Platform::Ref<T>> {
    std::size_t operator()(const Platform::Ref<T>& aRef) const noexcept { return aRef.Hash(); }
};

// Object.h includes this header at its end; either way round, Object is complete from here on.
#include "Platform/Core/Object.h"

namespace Platform::Detail {
inline bool IsDestroyed(const Object& aObject) { return aObject.IsDestroyed(); }
} // namespace Platform::Detail
