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
// a derived class without a table of its own uses its base's. Members are non-owning pointers:
// the objects they point at are owned by the scene or by the container.
#include <tuple>
#include <type_traits>

namespace Hivekit::Inject {

// The marking itself; Key is null unless given (a null key and "" are the same key).
struct InjectAttribute {
    const char* Key = nullptr;

    constexpr InjectAttribute() = default;
    constexpr explicit InjectAttribute(const char* aKey) : Key(aKey) {}
};

// A marked field: a pointer data member of C (or of a base of the injected class).
template <class C, class M>
struct InjectFieldEntry {
    M* C::*member;
    InjectAttribute attribute;
};

// A marked property: its setter, a member function of C taking the resolved pointer.
template <class C, class M>
struct InjectPropertyEntry {
    void (C::*setter)(M*);
    InjectAttribute attribute;
};

template <class C, class M>
constexpr InjectFieldEntry<C, M> InjectField(M* C::*aMember, const char* aKey = nullptr) {
    return {aMember, InjectAttribute(aKey)};
}

template <class C, class M>
constexpr InjectPropertyEntry<C, M> InjectProperty(void (C::*aSetter)(M*), const char* aKey = nullptr) {
    return {aSetter, InjectAttribute(aKey)};
}

// Whether T publishes (or inherits) an inject table.
template <class T>
concept HasInjectTable = requires { std::tuple_size<std::remove_cvref_t<decltype(T::kInject)>>::value; };

} // namespace Hivekit::Inject
