#pragma once
// What the injector knows about one class, built once per class from its inject table: its
// names, how to make one (when it has a public parameterless constructor), and its marked
// fields and properties as type-erased setters. Every later injection only walks these lists.
#include "Libraries/Hivekit/Inject/InjectAttribute.h"
#include "Libraries/Hivekit/Inject/TypeName.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Hivekit::Inject {

struct InjectMemberInfo {
    InjectAttribute attribute;
    std::type_index type;                          // the member's declared type, resolved exactly
    bool owns = false;                              // a std::shared_ptr member, which may hold a transient
    // (object of the injected class, resolved value)
    std::function<void(void*, const std::shared_ptr<void>&)> assign;
};

struct InjectTypeInfo {
    std::type_index type;
    TypeNameInfo names;
    std::function<std::shared_ptr<void>()> make;  // empty when the class cannot be made
    std::vector<InjectMemberInfo> fields;
    std::vector<InjectMemberInfo> properties;
};

namespace Detail {

template <class T, class C, class Slot>
void AddEntry(InjectTypeInfo& aInfo, const InjectFieldEntry<C, Slot>& aEntry) {
    static_assert(std::is_base_of_v<C, T>, "an inject field must belong to the class or one of its bases");
    using Traits = InjectSlot<Slot>;
    aInfo.fields.push_back({aEntry.attribute, std::type_index(typeid(typename Traits::Target)), Traits::kOwns,
                            [member = aEntry.member](void* aObject, const std::shared_ptr<void>& aValue) {
                                static_cast<T*>(aObject)->*member = Traits::From(aValue);
                            }});
}

template <class T, class C, class Arg>
void AddEntry(InjectTypeInfo& aInfo, const InjectPropertyEntry<C, Arg>& aEntry) {
    static_assert(std::is_base_of_v<C, T>, "an inject property must belong to the class or one of its bases");
    using Traits = InjectSlot<std::remove_cvref_t<Arg>>;
    aInfo.properties.push_back({aEntry.attribute, std::type_index(typeid(typename Traits::Target)), Traits::kOwns,
                                [setter = aEntry.setter](void* aObject, const std::shared_ptr<void>& aValue) {
                                    (static_cast<T*>(aObject)->*setter)(Traits::From(aValue));
                                }});
}

template <class T>
InjectTypeInfo BuildInjectType() {
    InjectTypeInfo info{std::type_index(typeid(T)), TypeName<T>(), {}, {}, {}};
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info.make = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    }
    if constexpr (HasInjectTable<T>) {
        std::apply([&info](const auto&... aEntries) { (AddEntry<T>(info, aEntries), ...); }, T::kInject);
    }
    return info;
}

} // namespace Detail

// The descriptor of T, made on first use and never changed afterwards.
template <class T>
const InjectTypeInfo& InjectTypeOf() {
    static const InjectTypeInfo info = Detail::BuildInjectType<T>();
    return info;
}

// A requested type together with the conversion from a pointer to its implementation type
// (exact pointer adjustment, also under multiple inheritance).
struct InjectRequestedType {
    std::type_index type;
    void* (*upcast)(void*);
};

template <class TInterface, class TClass>
InjectRequestedType RequestedAs() {
    static_assert(std::is_base_of_v<TInterface, TClass>, "the class must derive from the requested type");
    return {std::type_index(typeid(TInterface)),
            [](void* aObject) -> void* { return static_cast<TInterface*>(static_cast<TClass*>(aObject)); }};
}

} // namespace Hivekit::Inject
