#pragma once
// Writer of the tagged byte form: little-endian numbers, texts as a LEB128 length and UTF-8.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Hivekit::Json {

class KivJSONByteWriter {
public:
    void WriteByte(std::uint8_t aValue) { bytes.push_back(static_cast<std::byte>(aValue)); }
    void WriteInt32(std::int32_t aValue);
    void WriteSingle(float aValue);
    void WriteDouble(double aValue);
    void WriteString(std::string_view aValue);

    std::vector<std::byte> bytes;
};

} // namespace Hivekit::Json
