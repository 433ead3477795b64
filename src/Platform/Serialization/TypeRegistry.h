#pragma once
// TypeRegistry: the component and data-asset types our data files may name, each with a
// factory and its serialized fields.
//
// Type names are the C++ qualified class names with "." for "::" (TypeName.h):
// Zumbrat::LevelManager is "Zumbrat.LevelManager" in every file. Register a type once, with
// one line, from its subsystem's registration function, which the program calls at start-up
// (an explicit call, so the linker can never drop a registration from the static library):
//
//     void Zumbrat::RegisterGameTypes() {
//         Platform::TypeRegistry::Register<LevelManager>();
//         Platform::TypeRegistry::Register<LevelsPreset>();
//     }
//
// A type is a Component (not the Transform, which every object has) or an Asset; it is
// default-constructible and lists its fields in a kFields table (Field.h), or has none.
// Registering again is a no-op. A name already taken by another type, a name that cannot be
// written in a file (a type in an unnamed namespace, a template) and two fields with one key
// are programming errors: Register throws std::logic_error.
//
// Registrations describe code, not run state: unlike the state of the facades they are not kept
// in a Platform::Context, and stay from one context to the next.
//
// Creation order: the registry does not order hooks. A component whose creation hook must run
// before the others of its scene (a bootstrapper), or whose Start must follow another's,
// overrides Behaviour::ExecutionOrder() (lower runs first, in creation batches and in the Start
// calls of one frame).
#include "Platform/Resources/Asset.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Serialization/FieldCodec.h"
#include "Platform/Serialization/Field.h"
#include "Platform/Serialization/Json.h"
#include "Platform/Serialization/TypeName.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Platform {

class GameObject;
class ReadContext;

struct FieldInfo {
    std::string name;
    // Reads the value into the member of aTarget (an object of the registered type).
    std::function<void(Object& aTarget, const Json& aValue, ReadContext& aContext)> read;
    // Reads the value into a scratch member, to check a file before anything is built.
    std::function<void(const Json& aValue, ReadContext& aContext)> check;
};

enum class TypeKind { Component, Asset };

struct TypeInfo {
    std::string name;
    std::type_index type;
    TypeKind kind;
    std::vector<FieldInfo> fields;
    // Components: adds one to the object (creation hooks follow the object's rules).
    std::function<Ref<Component>(GameObject&)> addTo;
    // Assets: a new asset. Components: a detached instance used only for type tests of
    // references (never attached to an object).
    std::function<std::shared_ptr<Object>()> make;

    const FieldInfo* FindField(std::string_view aName) const;
};

class TypeRegistry {
public:
    template <class T>
    static const TypeInfo& Register();

    static const TypeInfo* Find(std::string_view aName);
    static const TypeInfo* Find(std::type_index aType);
    template <class T>
    static const TypeInfo* Find() {
        return Find(std::type_index(typeid(T)));
    }
    static std::size_t Count();

private:
    static const TypeInfo& Add(TypeInfo aInfo);
};

namespace Detail {
template <class T, class C, class M>
FieldInfo MakeFieldInfo(const Field<C, M>& aField) {
    static_assert(std::is_base_of_v<C, T>, "a field must be a member of the class or of one of its bases");
    FieldInfo info;
    info.name = std::string(aField.name);
    info.read = [member = aField.member](Object& aTarget, const Json& aValue, ReadContext& aContext) {
        FieldCodec<M>::Read(aValue, static_cast<T&>(aTarget).*member, aContext);
    };
    info.check = [](const Json& aValue, ReadContext& aContext) {
        M scratch{};
        FieldCodec<M>::Read(aValue, scratch, aContext);
    };
    return info;
}
} // namespace Detail

template <class T>
const TypeInfo& TypeRegistry::Register() {
    static_assert(std::is_base_of_v<Component, T> || std::is_base_of_v<Asset, T>,
                  "registered types are Components or Assets");
    static_assert(!std::is_same_v<T, Transform>, "every object has its Transform already");
    static_assert(std::is_default_constructible_v<T> && !std::is_abstract_v<T>,
                  "registered types are made by their parameterless constructor");
    if (const TypeInfo* known = Find(std::type_index(typeid(T)))) return *known;

    TypeInfo info{QualifiedTypeName<T>(), std::type_index(typeid(T)),
                  std::is_base_of_v<Component, T> ? TypeKind::Component : TypeKind::Asset, {}, {}, {}};
    if constexpr (HasFields<T>) {
        std::apply([&info](const auto&... aFields) { (info.fields.push_back(Detail::MakeFieldInfo<T>(aFields)), ...); },
                   T::kFields);
    }
    if constexpr (std::is_base_of_v<Component, T>) {
        info.addTo = [](GameObject& aObject) -> Ref<Component> { return aObject.AddComponent<T>(); };
    }
    info.make = []() -> std::shared_ptr<Object> { return std::make_shared<T>(); };
    return Add(std::move(info));
}

} // namespace Platform
