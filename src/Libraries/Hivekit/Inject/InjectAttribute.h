#pragma once
// The [Inject] marking without runtime reflection: a class lists the members the injector
// fills in a compile-time table named kInject, for example
//
//   struct LobbyController {
//       Game* game = nullptr;                        // a field
//       void SetStateManager(StateManager* aValue);  // a property (its setter)
//       static constexpr auto kInject = std::tuple{
//           Hivekit::Inject::InjectField(&LobbyController::game),
//           Hivekit::Inject::InjectProperty(&LobbyController::SetStateManager, "optional key")};
//   };
//
// Fields are always filled before properties, each kind in the order listed. A derived class
// that adds members concatenates its base's table: std::tuple_cat(Base::kInject, std::tuple{...});
// a derived class without a table of its own uses its base's. Members are non-owning pointers
// or Platform::Ref handles, for singletons (owned by the scene or by the container), or
// std::shared_ptr members, which share what they get: the only kind that can hold a transient
// (an object made per request), because nothing else owns one.
#include "Platform/Core/Object.h"

#include <memory>
#include <tuple>
#include <type_traits>

namespace Hivekit::Inject {

// The marking itself; Key is null unless given (a null key and "" are the same key).
struct InjectAttribute {
    const char* Key = nullptr;

    constexpr InjectAttribute() = default;
    constexpr explicit InjectAttribute(const char* aKey) : Key(aKey) {}
};

// What a marked member may hold: a plain non-owning pointer M*, or a Platform::Ref<M> for engine
// objects (scene components), which then reads as none once the object is destroyed.
template <class Slot>
struct InjectSlot; // no definition: any other member type is a compile error

template <class M>
struct InjectSlot<M*> {
    using Target = M;
    static constexpr bool kOwns = false;
    static M* From(const std::shared_ptr<void>& aValue) { return static_cast<M*>(aValue.get()); }
};

template <class M>
struct InjectSlot<Platform::Ref<M>> {
    using Target = M;
    static constexpr bool kOwns = false;
    static Platform::Ref<M> From(const std::shared_ptr<void>& aValue) {
        return Platform::RefTo(static_cast<M*>(aValue.get()));
    }
};

template <class M>
struct InjectSlot<std::shared_ptr<M>> {
    using Target = M;
    static constexpr bool kOwns = true;
    static std::shared_ptr<M> From(const std::shared_ptr<void>& aValue) {
        return std::shared_ptr<M>(aValue, static_cast<M*>(aValue.get()));
    }
};

// A marked field of C (or of a base of the injected class).
template <class C, class Slot>
struct InjectFieldEntry {
    Slot C::*member;
    InjectAttribute attribute;
};

// A marked property: its setter, a member function of C taking the resolved value.
template <class C, class Arg>
struct InjectPropertyEntry {
    void (C::*setter)(Arg);
    InjectAttribute attribute;
};

template <class C, class Slot>
constexpr InjectFieldEntry<C, Slot> InjectField(Slot C::*aMember, const char* aKey = nullptr) {
    static_assert(sizeof(InjectSlot<Slot>) > 0, "an inject field holds M*, Platform::Ref<M> or std::shared_ptr<M>");
    return {aMember, InjectAttribute(aKey)};
}

template <class C, class Arg>
constexpr InjectPropertyEntry<C, Arg> InjectProperty(void (C::*aSetter)(Arg), const char* aKey = nullptr) {
    static_assert(sizeof(InjectSlot<std::remove_cvref_t<Arg>>) > 0,
                  "an inject property takes M*, Platform::Ref<M> or std::shared_ptr<M>");
    return {aSetter, InjectAttribute(aKey)};
}

// Whether T publishes (or inherits) an inject table.
template <class T>
concept HasInjectTable = requires { std::tuple_size<std::remove_cvref_t<decltype(T::kInject)>>::value; };

} // namespace Hivekit::Inject
