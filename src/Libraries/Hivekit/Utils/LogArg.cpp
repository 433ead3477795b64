#include "Libraries/Hivekit/Utils/LogArg.h"

#include <charconv>

namespace Hivekit::Utils {
namespace {

// TEMPORARY until the culture-aware formatter of the platform lands.
template <class T>
void AppendChars(std::string& aOut, T aValue) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, aValue);
    aOut.append(buffer, result.ptr);
}

} // namespace

void LogArg::AppendTo(std::string& aOut) const {
    switch (_kind) {
    case Kind::Null:
        return;
    case Kind::Text:
        aOut.append(_value.text.data, _value.text.size);
        return;
    case Kind::Bool:
        aOut += _value.integer != 0 ? "True" : "False";
        return;
    case Kind::Char:
        aOut += static_cast<char>(_value.integer);
        return;
    case Kind::Signed:
        AppendChars(aOut, _value.integer);
        return;
    case Kind::Unsigned:
        AppendChars(aOut, _value.unsignedInteger);
        return;
    case Kind::Float:
        AppendChars(aOut, static_cast<float>(_value.real));
        return;
    case Kind::Double:
        AppendChars(aOut, _value.real);
        return;
    case Kind::Object:
        _value.object.append(_value.object.pointer, aOut);
        return;
    }
}

} // namespace Hivekit::Utils
