#include "Scripts/Components/Health/Damage.h"

#include <cstdint>

namespace Zumbrat {

void Damage::Add(int aValue) {
    if (!isAlive || isInvincible || invincibleTimer > 0.0f) {
        amount = 0;
        return;
    }
    // Wraps like the original's unchecked integers instead of overflowing.
    amount = static_cast<int>(static_cast<std::uint32_t>(amount) + static_cast<std::uint32_t>(aValue));
}

} // namespace Zumbrat
