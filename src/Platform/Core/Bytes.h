#pragma once
// The one byte type of binary input: files, resources and decoders take and hand out std::byte,
// never char or uint8_t, so a span of bytes cannot be mistaken for text or for a number.
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace Platform {

using ByteSpan = std::span<const std::byte>;
using Bytes = std::vector<std::byte>;

// The bytes of a file read whole into a string (the files are read as raw bytes).
inline ByteSpan AsBytes(std::string_view aData) {
    return {reinterpret_cast<const std::byte*>(aData.data()), aData.size()};
}

} // namespace Platform
