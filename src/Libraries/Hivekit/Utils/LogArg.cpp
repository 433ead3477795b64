/*
 * Turns a LogArg into text by switching on the kind its constructor recorded, which alone tells
 * which member of the value union may be read.
 */
#include "Libraries/Hivekit/Utils/LogArg.h"

#include "Platform/Text/NumberFormat.h"

namespace Hivekit::Utils {
namespace {

// Numbers and booleans are written as the engine's ToString() writes them, in the current culture.
void AppendValue(std::string& aOut, const Platform::FormatArg& aValue) {
    Platform::AppendFormatted(aOut, aValue, {}, Platform::Culture::Current());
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
        // Comparing with 0 restores a bool, so the value is formatted as a boolean, not as a
        // number.
        AppendValue(aOut, _value.integer != 0);
        return;
    case Kind::Char:
        aOut += static_cast<char>(_value.integer);
        return;
    case Kind::Signed:
        AppendValue(aOut, _value.integer);
        return;
    case Kind::Unsigned:
        AppendValue(aOut, _value.unsignedInteger);
        return;
    case Kind::Float:
        // Narrowing back restores the exact float: 0.1f held as a double is about 0.10000000149
        // and could print so.
        AppendValue(aOut, static_cast<float>(_value.real));
        return;
    case Kind::Double:
        AppendValue(aOut, _value.real);
        return;
    case Kind::Object:
        _value.object.append(_value.object.pointer, aOut);
        return;
    }
}

} // namespace Hivekit::Utils
