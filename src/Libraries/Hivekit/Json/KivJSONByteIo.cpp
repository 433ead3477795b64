/*
 * Implements both ends of the tagged byte form, so a change to the layout on one side must be made
 * on the other. The reader checks the bytes left before each read and then moves its position
 * forward, which keeps the position within the data. The writer only appends to its buffer. Both
 * pass numbers through the two templates, which swap bytes on big-endian machines.
 */
#include "Libraries/Hivekit/Json/KivJSONByteReader.h"
#include "Libraries/Hivekit/Json/KivJSONByteWriter.h"

#include <bit>
#include <cstring>
#include <stdexcept>

namespace Hivekit::Json {

namespace {

// Copies with memcpy because the source may sit at any offset, where a direct typed read could be
// misaligned.
template <typename T>
T FromLittleEndian(const std::byte* aBytes) {
    std::uint8_t raw[sizeof(T)];
    std::memcpy(raw, aBytes, sizeof(T));
    if constexpr (std::endian::native == std::endian::big)
        for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(raw[i], raw[sizeof(T) - 1 - i]);
    T value;
    std::memcpy(&value, raw, sizeof(T));
    return value;
}

template <typename T>
void AppendLittleEndian(std::vector<std::byte>& aBytes, T aValue) {
    std::uint8_t raw[sizeof(T)];
    std::memcpy(raw, &aValue, sizeof(T));
    if constexpr (std::endian::native == std::endian::big)
        for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(raw[i], raw[sizeof(T) - 1 - i]);
    for (std::uint8_t b : raw) aBytes.push_back(static_cast<std::byte>(b));
}

} // namespace

void KivJSONByteReader::Need(std::size_t aCount) const {
    // Compares with the bytes left rather than adding to the position, so a huge count cannot wrap
    // around.
    if (aCount > Remaining()) throw std::runtime_error("KivJSON Deserialize: Unexpected end of data.");
}

std::uint8_t KivJSONByteReader::ReadByte() {
    Need(1);
    return static_cast<std::uint8_t>(_data[_position++]);
}

std::int32_t KivJSONByteReader::ReadInt32() {
    Need(4);
    const auto value = FromLittleEndian<std::int32_t>(_data.data() + _position);
    _position += 4;
    return value;
}

float KivJSONByteReader::ReadSingle() {
    Need(4);
    const auto value = FromLittleEndian<float>(_data.data() + _position);
    _position += 4;
    return value;
}

double KivJSONByteReader::ReadDouble() {
    Need(8);
    const auto value = FromLittleEndian<double>(_data.data() + _position);
    _position += 8;
    return value;
}

std::string KivJSONByteReader::ReadString() {
    // Held in 64 bits because five groups of 7 bits can reach 35 bits.
    std::uint64_t length = 0;
    for (int shift = 0;; shift += 7) {
        // A 32-bit length never needs more than 5 groups of 7 bits.
        if (shift >= 35) throw std::runtime_error("KivJSON Deserialize: Text length is too long.");
        const std::uint8_t b = ReadByte();
        // The low group comes first: the bytes 0xAC 0x02 give 0x2C + (2 << 7) = 300.
        length |= static_cast<std::uint64_t>(b & 0x7F) << shift;
        if ((b & 0x80) == 0) break;
    }
    // Must come before the string is built, as the length is taken from the data and would
    // otherwise size the allocation and the copy.
    if (length > Remaining()) throw std::runtime_error("KivJSON Deserialize: Text length exceeds the data.");
    std::string text(reinterpret_cast<const char*>(_data.data() + _position), static_cast<std::size_t>(length));
    _position += static_cast<std::size_t>(length);
    return text;
}

std::size_t KivJSONByteReader::ReadCount(std::size_t aMinBytesEach) {
    const std::int32_t count = ReadInt32();
    if (count <= 0) return 0;
    // Dividing avoids the overflow that count * aMinBytesEach could have. With 10 bytes left and 2
    // bytes each, a count of 5 passes and 6 throws. aMinBytesEach must not be zero.
    if (static_cast<std::size_t>(count) > Remaining() / aMinBytesEach)
        throw std::runtime_error("KivJSON Deserialize: Count exceeds the data.");
    return static_cast<std::size_t>(count);
}

void KivJSONByteWriter::WriteInt32(std::int32_t aValue) { AppendLittleEndian(bytes, aValue); }
void KivJSONByteWriter::WriteSingle(float aValue) { AppendLittleEndian(bytes, aValue); }
void KivJSONByteWriter::WriteDouble(double aValue) { AppendLittleEndian(bytes, aValue); }

void KivJSONByteWriter::WriteString(std::string_view aValue) {
    auto length = static_cast<std::uint64_t>(aValue.size());
    // The body runs at least once, so an empty text still writes its length as a single zero byte.
    do {
        std::uint8_t b = length & 0x7F;
        length >>= 7;
        // The high bit tells ReadString that another group follows; it is set only while part of
        // the length remains.
        if (length != 0) b |= 0x80;
        WriteByte(b);
    } while (length != 0);
    for (char c : aValue) bytes.push_back(static_cast<std::byte>(c));
}

} // namespace Hivekit::Json
