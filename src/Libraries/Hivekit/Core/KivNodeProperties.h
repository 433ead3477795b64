#pragma once
// The compile-time property table of a node class, which stands where a reflective framework
// would list the node's public properties.
//
// A node class publishes its component properties as Platform::Ref<C> data members and lists
// them, inherited ones included, in a static constexpr function Properties() returning a tuple of
// member pointers. The family reads the table once per node class: each property's type C is a
// key that an entity must carry to join, and joining fills the property with the entity's first
// component that is a C.
//
//   struct ScaleNode : Hivekit::Core::KivNode<> {
//       Platform::Ref<ScaleComponent> Scale;
//       Platform::Ref<GradeComponent> Grade;
//       static constexpr auto Properties() {
//           return Hivekit::Core::KivNodeProperties<KivNode<>>(&ScaleNode::Scale, &ScaleNode::Grade);
//       }
//   };
//
// A member that is not in the table is not filled and not a key. Two properties of one type
// cannot both be keys: a node class declaring them does not compile.
#include "Platform/Core/Ref.h"

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Hivekit::Core {

// The base's table followed by aMembers (pointers to Platform::Ref<C> members).
template <class Base, class... Members>
constexpr auto KivNodeProperties(Members... aMembers) {
    return std::tuple_cat(Base::Properties(), std::tuple<Members...>(aMembers...));
}

// Platform::Ref<C> Node::* -> C.
template <class Member>
struct KivPropertyType;
template <class C, class Owner>
struct KivPropertyType<Platform::Ref<C> Owner::*> {
    using type = C;
};

template <class... Ts>
inline constexpr bool KivAllDistinct = true;
template <class T, class... Rest>
inline constexpr bool KivAllDistinct<T, Rest...> = (!std::is_same_v<T, Rest> && ...) && KivAllDistinct<Rest...>;

template <class Table>
struct KivPropertyTable;
template <class... Members>
struct KivPropertyTable<std::tuple<Members...>> {
    static constexpr bool Distinct = KivAllDistinct<typename KivPropertyType<Members>::type...>;
    static constexpr bool AllPolymorphic = (std::is_polymorphic_v<typename KivPropertyType<Members>::type> && ...);
};

// What a family needs to know about node class N.
template <class N>
struct KivNodeTraits {
    using Table = decltype(N::Properties());
    static constexpr std::size_t Count = std::tuple_size_v<Table>;
    template <std::size_t I>
    using KeyType = typename KivPropertyType<std::tuple_element_t<I, Table>>::type;
    // No two properties of one type.
    static constexpr bool UniqueKeys = KivPropertyTable<Table>::Distinct;
    // Every key is a component class or an interface (something a look-up can cast to).
    static constexpr bool PolymorphicKeys = KivPropertyTable<Table>::AllPolymorphic;
};

} // namespace Hivekit::Core
