#pragma once
// FieldCodec<M>: how a serialized member of type M is read from its JSON value. The kinds:
//
//   bool                      true / false
//   integers (not bool)       a whole number within the type's range
//   float, double             a number
//   std::string               a text
//   Vector2, Vector3, Vector4 [x, y] / [x, y, z] / [x, y, z, w]
//   Vector2Int, Vector3Int    [x, y] / [x, y, z] of whole numbers
//   Quaternion                [x, y, z] Euler degrees (applied Z, X, Y) or [x, y, z, w]
//   Color                     [r, g, b] (opaque) or [r, g, b, a]
//   AnimationCurve            [{"time": t, "value": v, "inTangent": i, "outTangent": o}, ...]
//                             (tangents default to 0)
//   enums with EnumNames<E>   the value's name, "Verbose"
//   records with kFields      {"field": value, ...}; absent fields keep their defaults
//   std::vector<M>            [value, ...] of any kind above
//   Ref<T>, WeakRef<T>:
//     T an Asset (data asset, Template, TextAsset): the resource path, "Pools/sounds_pool"
//     T a GameObject, a component or an interface: {"ref": id} of an object or component of
//       the same file; an object's id given for a component type means that object's first
//       component of the type (its Transform included)
//     null leaves the reference empty
//
// A member type without a codec fails to compile. Every reader fails through the context
// (LoadError naming file, object, component and field) on a value of the wrong shape.
#include "Platform/Core/Ref.h"
#include "Platform/Core/WeakRef.h"
#include "Platform/Math/AnimationCurve.h"
#include "Platform/Math/Vector.h"
#include "Platform/Resources/ResourceKind.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Serialization/EnumNames.h"
#include "Platform/Serialization/Field.h"
#include "Platform/Serialization/Json.h"
#include "Platform/Serialization/ReadContext.h"
#include "Platform/Serialization/TypeName.h"

#include <concepts>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace Platform {

template <class M>
inline constexpr bool kAlwaysFalse = false;

template <class M>
struct FieldCodec {
    static_assert(kAlwaysFalse<M>, "this member type has no serialized form (see FieldCodec.h)");
};

namespace Detail {
bool ReadBool(const Json& aValue, ReadContext& aContext);
long long ReadInteger(const Json& aValue, ReadContext& aContext, long long aMin, unsigned long long aMax);
// A finite number; ReadFloat also within the float range.
double ReadNumber(const Json& aValue, ReadContext& aContext);
float ReadFloat(const Json& aValue, ReadContext& aContext);
void ReadFloats(const Json& aValue, ReadContext& aContext, float* aOut, std::size_t aCount, const char* aWhat);
Quaternion ReadQuaternion(const Json& aValue, ReadContext& aContext);
Color ReadColor(const Json& aValue, ReadContext& aContext);
AnimationCurve ReadCurve(const Json& aValue, ReadContext& aContext);
const Json& ExpectArray(const Json& aValue, ReadContext& aContext);
const Json& ExpectObject(const Json& aValue, ReadContext& aContext, const std::string& aTypeName);
const std::string& ExpectString(const Json& aValue, ReadContext& aContext, const char* aWhat);
// The id of {"ref": id}; 0 for null.
int ReadRefId(const Json& aValue, ReadContext& aContext);
[[noreturn]] void FailEnum(const Json& aValue, ReadContext& aContext, const std::string& aTypeName,
                           const std::vector<std::string_view>& aNames);
[[noreturn]] void FailUnknownField(std::string_view aKey, ReadContext& aContext, const std::string& aTypeName);
} // namespace Detail

// Reads the fields of a record or object from a JSON object: every key must be a field of the
// table; absent fields keep their values.
template <class Tuple, class Target>
void ReadFieldTable(const Tuple& aFields, const Json& aValue, Target& aTarget, ReadContext& aContext,
                    const std::string& aTypeName);

template <>
struct FieldCodec<bool> {
    static void Read(const Json& aValue, bool& aOut, ReadContext& aContext) { aOut = Detail::ReadBool(aValue, aContext); }
};

template <std::integral I>
    requires(!std::same_as<I, bool>)
struct FieldCodec<I> {
    static void Read(const Json& aValue, I& aOut, ReadContext& aContext) {
        aOut = static_cast<I>(Detail::ReadInteger(aValue, aContext, static_cast<long long>(std::numeric_limits<I>::min()),
                                                  static_cast<unsigned long long>(std::numeric_limits<I>::max())));
    }
};

template <std::floating_point F>
struct FieldCodec<F> {
    static void Read(const Json& aValue, F& aOut, ReadContext& aContext) {
        if constexpr (std::is_same_v<F, float>)
            aOut = Detail::ReadFloat(aValue, aContext);
        else
            aOut = static_cast<F>(Detail::ReadNumber(aValue, aContext));
    }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const Json& aValue, std::string& aOut, ReadContext& aContext) {
        aOut = Detail::ExpectString(aValue, aContext, "a text");
    }
};

template <glm::length_t N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    static void Read(const Json& aValue, glm::vec<N, float, glm::defaultp>& aOut, ReadContext& aContext) {
        float values[N];
        Detail::ReadFloats(aValue, aContext, values, N, N == 2 ? "[x, y]" : (N == 3 ? "[x, y, z]" : "[x, y, z, w]"));
        for (glm::length_t i = 0; i < N; ++i) aOut[i] = values[i];
    }
};

template <glm::length_t N>
struct FieldCodec<glm::vec<N, int, glm::defaultp>> {
    static void Read(const Json& aValue, glm::vec<N, int, glm::defaultp>& aOut, ReadContext& aContext) {
        const char* shape = N == 2 ? "[x, y] of whole numbers" : (N == 3 ? "[x, y, z] of whole numbers" : "[x, y, z, w] of whole numbers");
        if (!aValue.is_array() || aValue.size() != static_cast<std::size_t>(N)) aContext.Fail(std::string("expected ") + shape);
        for (glm::length_t i = 0; i < N; ++i) {
            FieldScope scope(aContext, static_cast<std::size_t>(i));
            aOut[i] = static_cast<int>(Detail::ReadInteger(aValue[static_cast<std::size_t>(i)], aContext,
                                                           std::numeric_limits<int>::min(),
                                                           static_cast<unsigned long long>(std::numeric_limits<int>::max())));
        }
    }
};

template <>
struct FieldCodec<Quaternion> {
    static void Read(const Json& aValue, Quaternion& aOut, ReadContext& aContext) {
        aOut = Detail::ReadQuaternion(aValue, aContext);
    }
};

template <>
struct FieldCodec<Color> {
    static void Read(const Json& aValue, Color& aOut, ReadContext& aContext) { aOut = Detail::ReadColor(aValue, aContext); }
};

template <>
struct FieldCodec<AnimationCurve> {
    static void Read(const Json& aValue, AnimationCurve& aOut, ReadContext& aContext) {
        aOut = Detail::ReadCurve(aValue, aContext);
    }
};

template <NamedEnum E>
struct FieldCodec<E> {
    static void Read(const Json& aValue, E& aOut, ReadContext& aContext) {
        if (aValue.is_string()) {
            const auto& text = aValue.template get_ref<const std::string&>();
            for (const auto& [value, name] : EnumNames<E>::values) {
                if (name == text) {
                    aOut = value;
                    return;
                }
            }
        }
        std::vector<std::string_view> names;
        for (const auto& entry : EnumNames<E>::values) names.push_back(entry.second);
        Detail::FailEnum(aValue, aContext, QualifiedTypeName<E>(), names);
    }
};

template <class M>
struct FieldCodec<std::vector<M>> {
    static void Read(const Json& aValue, std::vector<M>& aOut, ReadContext& aContext) {
        const Json& list = Detail::ExpectArray(aValue, aContext);
        std::vector<M> out;
        out.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            FieldScope scope(aContext, i);
            M item{};
            FieldCodec<M>::Read(list[i], item, aContext);
            out.push_back(std::move(item));
        }
        aOut = std::move(out);
    }
};

// Plain records (not engine objects) with a field table.
template <class R>
    requires(HasFields<R> && !std::is_base_of_v<Object, R>)
struct FieldCodec<R> {
    static void Read(const Json& aValue, R& aOut, ReadContext& aContext) {
        ReadFieldTable(R::kFields, aValue, aOut, aContext, QualifiedTypeName<R>());
    }
};

template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(const Json& aValue, Ref<T>& aOut, ReadContext& aContext) {
        if constexpr (std::is_base_of_v<Asset, T>) {
            if (aValue.is_null()) {
                aOut = {};
                return;
            }
            const std::string& path = Detail::ExpectString(aValue, aContext, "a resource path or null");
            Ref<Object> loaded = aContext.LoadResource(path, ResourceKindOf<T>());
            Ref<T> typed = loaded.template Cast<T>();
            if (!typed) {
                aContext.Fail("the resource \"" + path + "\" is a " + QualifiedTypeName(typeid(*loaded.Get())) +
                              ", not a " + QualifiedTypeName<T>());
            }
            aOut = typed;
        } else {
            static const std::string typeName = QualifiedTypeName<T>();
            const LocalRefSpec spec{std::is_same_v<T, GameObject>,
                                    [](Object& aObject) { return dynamic_cast<T*>(&aObject) != nullptr; }, typeName};
            const int id = Detail::ReadRefId(aValue, aContext);
            if (id == 0) {
                aOut = {};
                return;
            }
            Ref<Object> target = aContext.ResolveLocal(id, spec);
            if (!aContext.checking()) aOut = target.template Cast<T>();
        }
    }
};

template <class T>
struct FieldCodec<WeakRef<T>> {
    static void Read(const Json& aValue, WeakRef<T>& aOut, ReadContext& aContext) {
        Ref<T> strong;
        FieldCodec<Ref<T>>::Read(aValue, strong, aContext);
        aOut = WeakRef<T>(strong);
    }
};

template <class Tuple, class Target>
void ReadFieldTable(const Tuple& aFields, const Json& aValue, Target& aTarget, ReadContext& aContext,
                    const std::string& aTypeName) {
    const Json& object = Detail::ExpectObject(aValue, aContext, aTypeName);
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        bool found = false;
        std::apply(
            [&](const auto&... aField) {
                auto readOne = [&](const auto& aOne) {
                    if (found || aOne.name != key) return;
                    found = true;
                    using M = typename std::remove_cvref_t<decltype(aOne)>::Member;
                    FieldScope scope(aContext, key);
                    FieldCodec<M>::Read(it.value(), aTarget.*(aOne.member), aContext);
                };
                (readOne(aField), ...);
            },
            aFields);
        if (!found) Detail::FailUnknownField(key, aContext, aTypeName);
    }
}

} // namespace Platform
