#include "Platform/Random/XorShiftRandom.h"

namespace Platform {

void XorShiftRandom::InitState(std::int32_t aSeed) {
    // Knuth's multiplicative spreading; never leaves the state all zero (the one fixed point).
    std::uint32_t s = static_cast<std::uint32_t>(aSeed);
    for (auto& word : _state) {
        s = 1812433253u * (s ^ (s >> 30)) + 1u;
        word = s;
    }
}

std::uint32_t XorShiftRandom::NextUInt() {
    std::uint32_t t = _state[0];
    t ^= t << 11;
    t ^= t >> 8;
    _state[0] = _state[1];
    _state[1] = _state[2];
    _state[2] = _state[3];
    _state[3] = _state[3] ^ (_state[3] >> 19) ^ t;
    return _state[3];
}

float XorShiftRandom::Value() {
    // 23 random bits over 2^23 - 1 steps, so 0 and 1 are both reachable.
    constexpr std::uint32_t kMask = (1u << 23) - 1u;
    return static_cast<float>(NextUInt() & kMask) / static_cast<float>(kMask);
}

} // namespace Platform
