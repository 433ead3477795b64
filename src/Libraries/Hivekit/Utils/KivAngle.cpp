#include "Libraries/Hivekit/Utils/KivAngle.h"

#include <cmath>

namespace Hivekit::Utils {

float KivAngle::LerpDeg(float aLower, float aUpper, float aCoef) {
    if (std::fabs(aLower - aUpper) > 180.0f) aUpper += aLower > aUpper ? 360.0f : -360.0f;
    const float v = aLower + (aUpper - aLower) * aCoef;
    float r = std::fmod(std::fabs(v), 360.0f);
    if (r > 180.0f) r -= 360.0f;
    // r carries the sign of v: -190 gives 170, 190 gives -170, -180 stays -180.
    return v < 0.0f ? -r : r;
}

} // namespace Hivekit::Utils
