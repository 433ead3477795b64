#pragma once
// Tags of the tagged byte form: one byte in front of every node.
#include <cstdint>

namespace Hivekit::Json {

enum class KivJSONBinaryTag : std::uint8_t {
    Array = 1,
    Object = 2,
    Value = 3,
    IntValue = 4,
    DoubleValue = 5,
    BoolValue = 6,
    FloatValue = 7,
};

} // namespace Hivekit::Json
