#include "Libraries/Hivekit/Utils/KivRandom.h"

#include "Platform/Math/Mathf.h"
#include "Platform/Random/Random.h"

namespace Hivekit::Utils {

float KivRandom::RangeFloat(float aLower, float aUpper) { return aLower + (aUpper - aLower) * Platform::Random::Value(); }

int KivRandom::RangeInt(int aLower, int aUpper) {
    // The product is a 32-bit float; Mathf rounds halves to even.
    const float product = static_cast<float>(aUpper - aLower) * Platform::Random::Value();
    return aLower + Platform::Mathf::RoundToInt(product);
}

} // namespace Hivekit::Utils
