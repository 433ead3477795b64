#pragma once
// The default random source: xorshift128 (Marsaglia), a small fast generator with a period of
// 2^128 - 1, seeded by spreading one 32-bit seed over the four words.
#include "Platform/Random/IRandomSource.h"

#include <array>
#include <cstdint>

namespace Platform {

class XorShiftRandom final : public IRandomSource {
public:
    explicit XorShiftRandom(std::int32_t aSeed = 0) { InitState(aSeed); }

    float Value() override;
    void InitState(std::int32_t aSeed) override;

    // The next raw 32-bit word.
    std::uint32_t NextUInt();

private:
    std::array<std::uint32_t, 4> _state{};
};

} // namespace Platform
