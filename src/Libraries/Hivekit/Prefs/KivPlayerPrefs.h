#pragma once
// Stores the marked fields of a plain object in the preferences store, one entry per field,
// and reads them back. The class lists its fields in kPlayerPrefs (see PlayerPrefsAttribute.h).
//
// Stored form per field type:
//   std::string             text entry as is
//   int (32-bit)            integer entry
//   float                   float entry
//   std::int64_t            text entry, decimal; a text that does not read gives 0
//   bool                    integer entry 1 / 0; reads true when greater than 0
//   Vector2/3, Quaternion   text entry "x y [z [w]]", numbers in the current culture
//   Color                   text entry "#RRGGBB" (alpha is not stored and reads back as 1)
//   named enum              text entry: the value's name, or its number when it has none
//   vector<string>          text entry, elements joined with "|"
//   vector<int>/<float>     text entry, elements joined with " "
// Every read defaults to the field's current value, so a missing entry leaves the field as it is.
// Floats written as text never use an exponent, so every written number reads back.
// Nothing throws and nothing is logged. Main thread only.
#include "Libraries/Hivekit/Prefs/PlayerPrefsAttribute.h"
#include "Platform/Serialization/EnumNames.h"
#include "Platform/Math/Vector.h"
#include "Platform/Prefs/PlayerPrefs.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace Hivekit::Prefs {

class KivPlayerPrefs {
public:
    // Writes every listed field in declared order. Does not flush the store.
    template <HasPlayerPrefs T>
    static void Serialize(const T& aObject) {
        std::apply([&](const auto&... aField) { (WriteField(aField.Key(), aObject.*(aField.member)), ...); },
                   T::kPlayerPrefs);
    }

    // Reads every listed field in declared order into aObject.
    template <HasPlayerPrefs T>
    static void Deserialize(T& aObject) {
        std::apply([&](const auto&... aField) { (ReadField(aField.Key(), aObject.*(aField.member)), ...); },
                   T::kPlayerPrefs);
    }

    // --- Text helpers. Numbers are written in the current culture and read by ParseFloat. ---
    static std::string Vec2ToStr(const Platform::Vector2& aValue);
    static Platform::Vector2 StrToVec2(std::string_view aValue);
    static std::string Vec3ToStr(const Platform::Vector3& aValue);
    static Platform::Vector3 StrToVec3(std::string_view aValue);
    static std::string QuatToStr(const Platform::Quaternion& aValue);
    static Platform::Quaternion StrToQuat(std::string_view aValue);
    // "," becomes "."; then en-US rules: surrounding white space, a leading or trailing sign, a
    // decimal point, a currency sign; no exponent. A text that does not read gives 0.
    static float ParseFloat(std::string_view aValue);

    // The float and integer text forms used by the stored forms above.
    static std::string FloatToStr(float aValue);
    static std::string Int64ToStr(std::int64_t aValue);
    static std::optional<std::int64_t> ParseInt64(std::string_view aValue);

    static std::string JoinTexts(const std::vector<std::string>& aValues);
    static std::vector<std::string> SplitTexts(std::string_view aValue);
    static std::string JoinInts(const std::vector<int>& aValues);
    static std::vector<int> SplitInts(std::string_view aValue);
    static std::string JoinFloats(const std::vector<float>& aValues);
    static std::vector<float> SplitFloats(std::string_view aValue);

    static std::string ColorToStr(const Platform::Color& aValue);
    static std::optional<Platform::Color> StrToColor(std::string_view aValue);

private:
    template <class>
    static constexpr bool kUnsupported = false;

    template <class E>
    static std::string EnumToStr(E aValue) {
        for (const auto& [value, name] : Platform::EnumNames<E>::values)
            if (value == aValue) return std::string(name);
        return Int64ToStr(static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(aValue)));
    }

    template <class E>
    static std::optional<E> StrToEnum(std::string_view aText) {
        for (const auto& [value, name] : Platform::EnumNames<E>::values)
            if (name == aText) return value;
        // A number reads only when it is the number of a named value.
        if (const auto number = ParseInt64(aText)) {
            for (const auto& [value, name] : Platform::EnumNames<E>::values)
                if (static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(value)) == *number) return value;
        }
        return std::nullopt;
    }

    template <class M>
    static void WriteField(std::string_view aKey, const M& aValue) {
        using Platform::PlayerPrefs;
        if constexpr (std::is_same_v<M, std::string>) PlayerPrefs::SetString(aKey, aValue);
        else if constexpr (std::is_same_v<M, bool>) PlayerPrefs::SetInt(aKey, aValue ? 1 : 0);
        else if constexpr (std::is_same_v<M, std::int32_t>) PlayerPrefs::SetInt(aKey, aValue);
        else if constexpr (std::is_same_v<M, float>) PlayerPrefs::SetFloat(aKey, aValue);
        else if constexpr (std::is_same_v<M, std::int64_t>) PlayerPrefs::SetString(aKey, Int64ToStr(aValue));
        else if constexpr (std::is_same_v<M, Platform::Vector2>) PlayerPrefs::SetString(aKey, Vec2ToStr(aValue));
        else if constexpr (std::is_same_v<M, Platform::Vector3>) PlayerPrefs::SetString(aKey, Vec3ToStr(aValue));
        else if constexpr (std::is_same_v<M, Platform::Quaternion>) PlayerPrefs::SetString(aKey, QuatToStr(aValue));
        else if constexpr (std::is_same_v<M, Platform::Color>) PlayerPrefs::SetString(aKey, ColorToStr(aValue));
        else if constexpr (Platform::NamedEnum<M>) PlayerPrefs::SetString(aKey, EnumToStr(aValue));
        else if constexpr (std::is_same_v<M, std::vector<std::string>>) PlayerPrefs::SetString(aKey, JoinTexts(aValue));
        else if constexpr (std::is_same_v<M, std::vector<std::int32_t>>) PlayerPrefs::SetString(aKey, JoinInts(aValue));
        else if constexpr (std::is_same_v<M, std::vector<float>>) PlayerPrefs::SetString(aKey, JoinFloats(aValue));
        else static_assert(kUnsupported<M>, "this field type has no stored form in the preferences");
    }

    template <class M>
    static void ReadField(std::string_view aKey, M& aValue) {
        using Platform::PlayerPrefs;
        if constexpr (std::is_same_v<M, std::string>) aValue = PlayerPrefs::GetString(aKey, aValue);
        else if constexpr (std::is_same_v<M, bool>) aValue = PlayerPrefs::GetInt(aKey, aValue ? 1 : 0) > 0;
        else if constexpr (std::is_same_v<M, std::int32_t>) aValue = PlayerPrefs::GetInt(aKey, aValue);
        else if constexpr (std::is_same_v<M, float>) aValue = PlayerPrefs::GetFloat(aKey, aValue);
        else if constexpr (std::is_same_v<M, std::int64_t>)
            aValue = ParseInt64(PlayerPrefs::GetString(aKey, Int64ToStr(aValue))).value_or(0);
        else if constexpr (std::is_same_v<M, Platform::Vector2>) aValue = StrToVec2(PlayerPrefs::GetString(aKey, Vec2ToStr(aValue)));
        else if constexpr (std::is_same_v<M, Platform::Vector3>) aValue = StrToVec3(PlayerPrefs::GetString(aKey, Vec3ToStr(aValue)));
        else if constexpr (std::is_same_v<M, Platform::Quaternion>) aValue = StrToQuat(PlayerPrefs::GetString(aKey, QuatToStr(aValue)));
        else if constexpr (std::is_same_v<M, Platform::Color>) {
            if (const auto color = StrToColor(PlayerPrefs::GetString(aKey, ColorToStr(aValue)))) aValue = *color;
        } else if constexpr (Platform::NamedEnum<M>) {
            if (const auto value = StrToEnum<M>(PlayerPrefs::GetString(aKey, EnumToStr(aValue)))) aValue = *value;
        } else if constexpr (std::is_same_v<M, std::vector<std::string>>) aValue = SplitTexts(PlayerPrefs::GetString(aKey, JoinTexts(aValue)));
        else if constexpr (std::is_same_v<M, std::vector<std::int32_t>>) aValue = SplitInts(PlayerPrefs::GetString(aKey, JoinInts(aValue)));
        else if constexpr (std::is_same_v<M, std::vector<float>>) aValue = SplitFloats(PlayerPrefs::GetString(aKey, JoinFloats(aValue)));
        else static_assert(kUnsupported<M>, "this field type has no stored form in the preferences");
    }
};

} // namespace Hivekit::Prefs
