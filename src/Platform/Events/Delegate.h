#pragma once
// A single handler with an identity, the element of an Event's invocation list.
//
// Removing a handler from an event needs to find "the same" handler again, as C# compares
// delegates. The identity is:
//   - a free function: its address (Delegate d = &OnThing;);
//   - a member function: the object's address and the member pointer (Bind(this, &T::OnThing));
//   - any other callable (a lambda, a std::function): a token made when the Delegate is made.
//     Copies of that Delegate share the token, so keep the Delegate (Event::Add returns it) to
//     remove the lambda later; two Delegates made from the same lambda text are different.
// A member handler holds a plain pointer to its object: the subscriber removes it before the
// object goes away (engine objects do so in their disable or destroy hooks).
#include "Platform/Core/Context.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Platform {

// An object and one of its member functions, waiting to become a Delegate of a matching event.
template <class T, class M>
struct MemberBinding {
    T* object;
    M method;
};

// Bind(this, &Screen::OnClose) names a member handler; the same binding removes it again.
template <class T, class M>
    requires std::is_member_function_pointer_v<M>
MemberBinding<T, M> Bind(T* aObject, M aMethod) {
    return {aObject, aMethod};
}

namespace EventsDetail {

// Who a handler is, for removal. Two identities are equal when their kinds, objects, tokens and
// (for functions) their pointer bits compared through the pointer's own == agree.
class HandlerIdentity {
public:
    HandlerIdentity() = default;

    static HandlerIdentity ForToken() {
        HandlerIdentity id;
        id._token = NextToken();
        return id;
    }

    template <class P>
    static HandlerIdentity ForPointer(const void* aObject, P aPointer) {
        static_assert(sizeof(P) <= kBits, "function or member pointer larger than expected");
        static_assert(std::is_trivially_copyable_v<P>);
        HandlerIdentity id;
        id._object = aObject;
        id._type = &typeid(P);
        std::memcpy(id._bits.data(), &aPointer, sizeof(P));
        id._equal = [](const Bits& a, const Bits& b) {
            P pa;
            P pb;
            std::memcpy(&pa, a.data(), sizeof(P));
            std::memcpy(&pb, b.data(), sizeof(P));
            return pa == pb;
        };
        return id;
    }

    friend bool operator==(const HandlerIdentity& a, const HandlerIdentity& b) {
        if (a._token != b._token || a._object != b._object) return false;
        if ((a._type == nullptr) != (b._type == nullptr)) return false;
        if (a._type == nullptr) return true;
        return *a._type == *b._type && a._equal(a._bits, b._bits);
    }

private:
    static constexpr std::size_t kBits = 2 * sizeof(void*);
    using Bits = std::array<unsigned char, kBits>;

    static std::uint64_t NextToken() {
        // From the process-wide serial: no two live handlers share one, whatever context made them.
        return Context::NewSerial();
    }

    std::uint64_t _token = 0;
    const void* _object = nullptr;
    const std::type_info* _type = nullptr;
    Bits _bits{};
    bool (*_equal)(const Bits&, const Bits&) = nullptr;
};

template <class T>
inline constexpr bool IsFunctionPointer = std::is_pointer_v<T> && std::is_function_v<std::remove_pointer_t<T>>;

template <class T>
struct IsMemberBinding : std::false_type {};
template <class T, class M>
struct IsMemberBinding<MemberBinding<T, M>> : std::true_type {};

} // namespace EventsDetail

template <class... Args>
class Delegate {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    // A free function (or static member function); identity is its address.
    template <class R, class... P>
        requires std::is_invocable_v<R (*)(P...), Args...>
    Delegate(R (*aFunction)(P...)) {
        if (aFunction == nullptr) return;
        _call = [aFunction](Args... args) { aFunction(std::forward<Args>(args)...); };
        _id = EventsDetail::HandlerIdentity::ForPointer(nullptr, aFunction);
    }

    // An object and a member function; identity is the pair.
    template <class T, class M>
        requires std::is_invocable_v<M, T*, Args...>
    Delegate(MemberBinding<T, M> aBinding) {
        if (aBinding.object == nullptr || aBinding.method == nullptr) return;
        T* object = aBinding.object;
        M method = aBinding.method;
        _call = [object, method](Args... args) { std::invoke(method, object, std::forward<Args>(args)...); };
        _id = EventsDetail::HandlerIdentity::ForPointer(static_cast<const void*>(object), method);
    }

    // Any other callable; identity is a fresh token shared by this Delegate's copies.
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, Delegate> && !std::is_same_v<std::decay_t<F>, std::nullptr_t> &&
                 !EventsDetail::IsFunctionPointer<std::decay_t<F>> &&
                 !EventsDetail::IsMemberBinding<std::decay_t<F>>::value && std::is_invocable_v<F&, Args...>)
    Delegate(F&& aCallable) {
        std::function<void(Args...)> call(std::forward<F>(aCallable));
        if (!call) return; // an empty std::function is no handler, like a null delegate
        _call = std::move(call);
        _id = EventsDetail::HandlerIdentity::ForToken();
    }

    void operator()(Args... args) const {
        if (_call) _call(std::forward<Args>(args)...);
    }

    explicit operator bool() const { return static_cast<bool>(_call); }

    // Same handler in the removal sense (not the same target state).
    bool SameHandler(const Delegate& aOther) const { return _id == aOther._id; }

private:
    std::function<void(Args...)> _call;
    EventsDetail::HandlerIdentity _id;
};

} // namespace Platform
