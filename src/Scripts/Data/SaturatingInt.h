#pragma once
// Sums of saved amounts (coin balances, level times, upgrade levels) come from a store a user
// can edit, so they must never overflow: each sum is taken in 64 bits and held to the range of
// int, stopping at the largest or smallest int instead of wrapping.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace Zumbrat::SaturatingInt {

constexpr int Clamp(std::int64_t aValue) {
    return static_cast<int>(std::clamp<std::int64_t>(aValue, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

constexpr int Add(int aLeft, int aRight) { return Clamp(static_cast<std::int64_t>(aLeft) + aRight); }

constexpr int Subtract(int aLeft, int aRight) { return Clamp(static_cast<std::int64_t>(aLeft) - aRight); }

constexpr int Multiply(int aLeft, int aRight) { return Clamp(static_cast<std::int64_t>(aLeft) * aRight); }

} // namespace Zumbrat::SaturatingInt
