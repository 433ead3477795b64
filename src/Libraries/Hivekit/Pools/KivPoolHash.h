#pragma once
// The string hash that names pools: 32-bit FNV-1a over the name's bytes, read as a signed
// int32. The registry and every caller that passes a hash use this one function, so a hash
// printed in a warning can be compared with KivPool::Hash("Name") by hand.
#include <cstdint>
#include <string_view>

namespace Hivekit::Pools {

constexpr std::int32_t KivPoolHash(std::string_view aName) {
    std::uint32_t hash = 2166136261u;
    for (const char c : aName) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

} // namespace Hivekit::Pools
