#pragma once
// Anything the logger accepts as a message or a sender: text, a number, a bool, an engine object
// (or any object with a ToString() text form), or nothing (null adds nothing). The value is only
// seen here, never copied: it is turned into text when the line is composed, so a message that
// the level filter drops costs no text work. Lives only for the call it is passed to.
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace Platform {
class Object;
template <class T>
class Ref;
} // namespace Platform

namespace Hivekit::Utils {

template <class T>
concept HasToString = requires(const T& aValue) {
    { aValue.ToString() } -> std::convertible_to<std::string>;
};

class LogArg {
public:
    LogArg() = default;
    LogArg(std::nullptr_t) {}
    LogArg(const char* aText) {
        if (aText != nullptr) SetText(aText);
    }
    LogArg(std::string_view aText) { SetText(aText); }
    LogArg(const std::string& aText) { SetText(aText); }

    // bool and char print as themselves ("True"/"False", the character), as the engine does.
    template <class B>
        requires std::same_as<B, bool>
    LogArg(B aValue) : _kind(Kind::Bool) {
        _value.integer = aValue ? 1 : 0;
    }
    LogArg(char aValue) : _kind(Kind::Char) { _value.integer = aValue; }

    template <class N>
        requires(std::is_arithmetic_v<N> && !std::same_as<N, bool> && !std::same_as<N, char>)
    LogArg(N aValue) {
        if constexpr (std::is_floating_point_v<N>) {
            _kind = std::same_as<N, float> ? Kind::Float : Kind::Double;
            _value.real = static_cast<double>(aValue);
        } else if constexpr (std::is_signed_v<N>) {
            _kind = Kind::Signed;
            _value.integer = static_cast<std::int64_t>(aValue);
        } else {
            _kind = Kind::Unsigned;
            _value.unsignedInteger = static_cast<std::uint64_t>(aValue);
        }
    }

    // Objects print their text form (engine objects: "name (TypeName)").
    template <HasToString T>
    LogArg(const T& aObject) : _kind(Kind::Object) {
        _value.object = {&aObject, &AppendObject<T>};
    }
    template <HasToString T>
    LogArg(const T* aObject) {
        if (aObject != nullptr) {
            _kind = Kind::Object;
            _value.object = {aObject, &AppendObject<T>};
        }
    }
    template <HasToString T>
    LogArg(const std::shared_ptr<T>& aObject) : LogArg(static_cast<const T*>(aObject.get())) {}
    // A handle prints the object it names (an interface handle through its engine object).
    template <class T>
    LogArg(const Platform::Ref<T>& aRef) : LogArg(aRef.Owner().get()) {}

    bool IsNull() const { return _kind == Kind::Null; }
    // Appends the text form; nothing for null. Numbers use the current culture.
    void AppendTo(std::string& aOut) const;

private:
    enum class Kind { Null, Text, Bool, Char, Signed, Unsigned, Float, Double, Object };
    using Appender = void (*)(const void*, std::string&);

    template <class T>
    static void AppendObject(const void* aObject, std::string& aOut) {
        aOut += static_cast<const T*>(aObject)->ToString();
    }
    void SetText(std::string_view aText) {
        _kind = Kind::Text;
        _value.text = {aText.data(), aText.size()};
    }

    Kind _kind = Kind::Null;
    union Value {
        std::int64_t integer;
        std::uint64_t unsignedInteger;
        double real;
        struct {
            const char* data;
            std::size_t size;
        } text;
        struct {
            const void* pointer;
            Appender append;
        } object;
    } _value{};
};

} // namespace Hivekit::Utils
