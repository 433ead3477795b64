#include "Scripts/Helpers/NumberConverter.h"

#include "Platform/Text/Format.h"

#include <cmath>

namespace Zumbrat {

std::string NumberConverter::NumberToString(int aNumber) {
    if (aNumber < 1000) return Platform::Format("{0}", aNumber);
    for (const NumberFormat& format : formats) {
        if (static_cast<std::int64_t>(aNumber) / format.value <= 0) continue;
        // Single precision throughout, as the numbers were always computed.
        const float x = std::floor(static_cast<float>(aNumber) / static_cast<float>(format.value) * 100.0f) / 100.0f;
        const std::string postfix(format.postfix);
        return x >= 100.0f ? Platform::Format("{0:0.0}{1}", x, postfix) : Platform::Format("{0:0.00}{1}", x, postfix);
    }
    return Platform::Format("{0}", aNumber); // not reached: every number from 1000 up finds "K"
}

} // namespace Zumbrat
