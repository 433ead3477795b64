#pragma once
// Reader of the tagged byte form over bytes from outside (files, resources). Every read is
// bounded by the bytes left: a count or text length larger than what remains, a number text
// of more than 5 bytes and an early end of data all fail with a std::runtime_error before
// anything is allocated for them.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace Hivekit::Json {

class KivJSONByteReader {
public:
    explicit KivJSONByteReader(std::span<const std::byte> aData) : _data(aData) {}

    std::uint8_t ReadByte();
    std::int32_t ReadInt32();
    float ReadSingle();
    double ReadDouble();
    // An unsigned LEB128 byte length, then that many UTF-8 bytes.
    std::string ReadString();
    // A count of nodes that each take at least aMinBytesEach bytes; fails when more than the
    // data left could hold. Counts of zero or less read as 0.
    std::size_t ReadCount(std::size_t aMinBytesEach);

    std::size_t Remaining() const { return _data.size() - _position; }
    std::size_t Position() const { return _position; }

    // Nesting depth of containers being read; the reader refuses deeper input.
    static constexpr int MaxDepth = 256;
    int depth = 0;

private:
    void Need(std::size_t aCount) const;

    std::span<const std::byte> _data;
    std::size_t _position = 0;
};

} // namespace Hivekit::Json
