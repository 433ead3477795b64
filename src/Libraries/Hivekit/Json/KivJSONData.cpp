/*
 * Chooses how a leaf is written by converting its text to a type and back, and accepting the type
 * only if the same characters return. This keeps the text intact through a save and load, since
 * the reader formats the number again with the same functions.
 */
#include "Libraries/Hivekit/Json/KivJSONData.h"

#include "Libraries/Hivekit/Json/KivJSONBinaryTag.h"
#include "Libraries/Hivekit/Json/KivJSONByteWriter.h"
#include "Libraries/Hivekit/Json/KivJSONNumberText.h"

namespace Hivekit::Json {

std::string KivJSONData::ToString() const {
    // So 42 is written bare, while 1.5, 042 and True get quotes, because no integer formats to
    // those texts.
    if (_value == KivJSONNumberText::FormatInt(KivJSONNumberText::ParseInt(_value))) return _value;
    return "\"" + Escape(_value) + "\"";
}

void KivJSONData::Serialize(KivJSONByteWriter& aWriter) const {
    const int asInt = KivJSONNumberText::ParseInt(_value);
    if (KivJSONNumberText::FormatInt(asInt) == _value) {
        aWriter.WriteByte(static_cast<std::uint8_t>(KivJSONBinaryTag::IntValue));
        aWriter.WriteInt32(asInt);
        return;
    }
    const float asFloat = KivJSONNumberText::ParseFloat(_value);
    // Tried before double because it takes 4 bytes of payload instead of 8.
    if (KivJSONNumberText::FormatFloat(asFloat) == _value) {
        aWriter.WriteByte(static_cast<std::uint8_t>(KivJSONBinaryTag::FloatValue));
        aWriter.WriteSingle(asFloat);
        return;
    }
    const double asDouble = KivJSONNumberText::ParseDouble(_value);
    if (KivJSONNumberText::FormatDouble(asDouble) == _value) {
        aWriter.WriteByte(static_cast<std::uint8_t>(KivJSONBinaryTag::DoubleValue));
        aWriter.WriteDouble(asDouble);
        return;
    }
    // The match is exact because a loaded bool becomes "True" or "False" again; a lower-case
    // "true" is stored as text to keep its spelling.
    if (_value == "True" || _value == "False") {
        aWriter.WriteByte(static_cast<std::uint8_t>(KivJSONBinaryTag::BoolValue));
        aWriter.WriteByte(_value == "True" ? 1 : 0);
        return;
    }
    aWriter.WriteByte(static_cast<std::uint8_t>(KivJSONBinaryTag::Value));
    aWriter.WriteString(_value);
}

} // namespace Hivekit::Json
