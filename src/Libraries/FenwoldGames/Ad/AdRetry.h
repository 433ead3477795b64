#pragma once
// The wait before an ad unit asks again: 2, 4, 8, 16, 32 seconds for attempts 1 to 5, then 64.
#include <algorithm>

namespace Zumbrat {

constexpr float AdRetryDelay(int aAttempt) {
    const int exponent = std::clamp(aAttempt, 0, 6);
    return static_cast<float>(1 << exponent);
}

} // namespace Zumbrat
