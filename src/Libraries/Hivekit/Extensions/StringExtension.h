#pragma once
// Text helpers. A null text is a null const char*; the functions that treat null treat it
// like that, and take views and strings as well.
#include "Libraries/Hivekit/Extensions/StaticPropertyRegistry.h"
#include "Platform/Serialization/EnumNames.h"
#include "Platform/Math/Vector.h"

#include <any>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace Hivekit::Extensions::StringExtension {

// True for null, and otherwise when the text (trimmed of white space at both ends when
// aTrimSpaces) is empty.
bool IsNullOrEmpty(const char* aStr, bool aTrimSpaces = true);
bool IsNullOrEmpty(std::string_view aStr, bool aTrimSpaces = true);
inline bool IsNullOrEmpty(const std::string& aStr, bool aTrimSpaces = true) {
    return IsNullOrEmpty(std::string_view(aStr), aTrimSpaces);
}

// "#RRGGBB", "#RRGGBBAA", "#RGB" or "#RGBA" (the "#" optional) to a colour; channels are value /
// 255, alpha 1 when absent. Throws std::invalid_argument on a non-hex digit, and on a text too
// short to hold three channels (which would otherwise be read past its end).
Platform::Color HexToColor(std::string_view aHex);

// The value of one hexadecimal digit (either case); -1 for any other character.
int HexToInt(char aHexValue);

// "myFieldName_2x" -> "My Field Name 2x": the first character upper-cased, "_" turned into a
// blank, a blank before an upper-case letter whose predecessor is neither "_" nor a blank, and
// before a digit whose predecessor is neither a blank, "_" nor a digit.
std::string Nicify(std::string_view aStr);

// aDefaultValue for null or empty; otherwise the text read as digits with at most one decimal
// point and nothing else (no sign, blank, group separator or exponent), in any culture; 0 when
// it does not read that way.
float ToFloat(const char* aStr, float aDefaultValue = 0.0f);
float ToFloat(std::string_view aStr, float aDefaultValue = 0.0f);
inline float ToFloat(const std::string& aStr, float aDefaultValue = 0.0f) {
    return ToFloat(std::string_view(aStr), aDefaultValue);
}

// Index of the last "/", else of the last backslash; -1 when neither.
int LastIndexOfAnySlash(std::string_view aStr);

// "a/b/c" -> "a/b"; "a/b/" -> "a/"; texts of length 0 or 1 and texts without a separator are
// unchanged. The separator is "/" when the text holds one, else the backslash.
std::string Parent(std::string_view aDir);

// "a/b/c.txt" -> "c"; "a/b/" -> "b"; texts shorter than 2 unchanged.
std::string FileOrDirectoryName(std::string_view aPath);

// The value of the enum named exactly aStr (the enum's names come from
// Platform::EnumNames<T>); the default when the name is not defined and a default is
// given; otherwise throws std::invalid_argument "Value not found and defaultValue not set.".
template <class T>
T ToEnum(std::string_view aStr, std::optional<T> aDefaultValue = std::nullopt) {
    static_assert(std::is_enum_v<T>, "T must be of type Enum.");
    static_assert(Platform::NamedEnum<T>, "ToEnum needs the enum's names (specialise Platform::EnumNames)");
    for (const auto& [value, name] : Platform::EnumNames<T>::values) {
        if (name == aStr) return value;
    }
    if (aDefaultValue) return *aDefaultValue;
    throw std::invalid_argument("Value not found and defaultValue not set.");
}

namespace Detail {
// Logs a failed EvalAsProperty through A.Error with the sender "StringExtension".
void LogEvalError(std::string_view aError, std::string_view aPath);
} // namespace Detail

// The value of the static property or field aStr names ("Type.Member"), looked up in the
// StaticPropertyRegistry: a name that is not registered there, or a value that is not a T,
// gives T's default (logged with aLogErrors as "EvalAsProperty error (<why>)"). Text is never
// evaluated; the engine's look-up of any member of any loaded type by reflection is replaced by
// the registry.
template <class T>
T EvalAsProperty(std::string_view aStr, bool aLogErrors = false) {
    std::string error;
    const std::any value = StaticPropertyRegistry::Read(aStr, error);
    if (error.empty()) {
        if (const T* typed = std::any_cast<T>(&value)) return *typed;
        error = "`" + std::string(aStr) + "` is not of the requested type";
    }
    if (aLogErrors) Detail::LogEvalError(error, aStr);
    return T{};
}

} // namespace Hivekit::Extensions::StringExtension
