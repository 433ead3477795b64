#pragma once
// A source of uniform random values behind Platform::Random. The default is a seedable xorshift128
// generator (XorShiftRandom); tests inject a ScriptedRandom to fix the values a draw sees.
#include <cstdint>

namespace Platform {

class IRandomSource {
public:
    virtual ~IRandomSource() = default;
    // A uniform value in [0, 1], both ends included.
    virtual float Value() = 0;
    // Restarts the sequence from a seed; the same seed gives the same values.
    virtual void InitState(std::int32_t aSeed) = 0;
};

} // namespace Platform
