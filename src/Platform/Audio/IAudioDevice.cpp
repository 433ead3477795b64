/*
 * Turns any pitch into a positive, finite rate: -2 gives 2, NaN gives 1.
 */
#include "Platform/Audio/IAudioDevice.h"

#include <algorithm>
#include <cmath>

namespace Platform {

float IAudioDevice::EffectivePitch(float aPitch) {
    if (!std::isfinite(aPitch)) return 1.0f;
    return std::max(std::abs(aPitch), kMinPitch);
}

} // namespace Platform
