#pragma once
// One value handed to the text formatter: a boolean, an integer, a float, a double or a text.
// Objects with a `std::string ToString() const` member are taken by their text. Enums are not
// taken on purpose: C# prints an enum's name, so callers pass the name they mean.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Platform {

template <class T>
concept HasToStringMember = requires(const T& v) {
    { v.ToString() } -> std::convertible_to<std::string>;
};

class FormatArg {
public:
    enum class Kind { Bool, Signed, Unsigned, Float, Double, Text };

    FormatArg(bool aValue) : _kind(Kind::Bool), _bool(aValue) {}
    FormatArg(char aValue) : _kind(Kind::Text), _owned(1, aValue), _ownsText(true) { _text = _owned; }

    template <class T>
        requires std::is_integral_v<T> && std::is_signed_v<T> && (!std::is_same_v<T, bool>) &&
                 (!std::is_same_v<T, char>)
    FormatArg(T aValue) : _kind(Kind::Signed), _signed(aValue), _bits(static_cast<int>(sizeof(T) * 8)) {}

    template <class T>
        requires std::is_integral_v<T> && std::is_unsigned_v<T> && (!std::is_same_v<T, bool>) &&
                 (!std::is_same_v<T, char>)
    FormatArg(T aValue) : _kind(Kind::Unsigned), _unsigned(aValue), _bits(static_cast<int>(sizeof(T) * 8)) {}

    FormatArg(float aValue) : _kind(Kind::Float), _float(aValue) {}
    FormatArg(double aValue) : _kind(Kind::Double), _double(aValue) {}
    FormatArg(long double aValue) : _kind(Kind::Double), _double(static_cast<double>(aValue)) {}

    // A null C string formats as nothing, as a null object does in C#.
    FormatArg(const char* aText) : _kind(Kind::Text), _text(aText ? std::string_view(aText) : std::string_view()) {}
    FormatArg(std::string_view aText) : _kind(Kind::Text), _text(aText) {}
    FormatArg(const std::string& aText) : _kind(Kind::Text), _text(aText) {}

    template <class T>
        requires HasToStringMember<T> && (!std::is_convertible_v<const T&, std::string_view>)
    FormatArg(const T& aObject) : _kind(Kind::Text), _owned(aObject.ToString()), _ownsText(true) {
        _text = _owned;
    }

    FormatArg(const FormatArg& aO) { *this = aO; }
    FormatArg& operator=(const FormatArg& aO) {
        if (this == &aO) return *this;
        _kind = aO._kind;
        _bool = aO._bool;
        _signed = aO._signed;
        _unsigned = aO._unsigned;
        _float = aO._float;
        _double = aO._double;
        _bits = aO._bits;
        _owned = aO._owned;
        _ownsText = aO._ownsText;
        // A text that the argument owns must point at this copy's own storage.
        _text = _ownsText ? std::string_view(_owned) : aO._text;
        return *this;
    }

    Kind kind() const { return _kind; }
    bool boolValue() const { return _bool; }
    std::int64_t signedValue() const { return _signed; }
    std::uint64_t unsignedValue() const { return _unsigned; }
    float floatValue() const { return _float; }
    double doubleValue() const { return _double; }
    std::string_view text() const { return _text; }
    // Width in bits of the integer type given (for hexadecimal two's complement).
    int bits() const { return _bits; }

private:
    Kind _kind = Kind::Text;
    bool _bool = false;
    std::int64_t _signed = 0;
    std::uint64_t _unsigned = 0;
    float _float = 0.0f;
    double _double = 0.0;
    int _bits = 0;
    std::string_view _text;
    std::string _owned;
    bool _ownsText = false;
};

} // namespace Platform
