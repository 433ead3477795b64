#pragma once
// Arithmetic on saved level indices. A saved index is outside input (a damaged or edited store
// can hold any int), so the step to the next level and the 1-based number that reports show
// never overflow: the next index stops at the largest int, and the number is widened.
#include <cstdint>
#include <limits>

namespace Zumbrat::LevelIndex {

// aIndex + 1, or aIndex itself when it is already the largest int.
constexpr int Next(int aIndex) { return aIndex < std::numeric_limits<int>::max() ? aIndex + 1 : aIndex; }

// The 1-based level number of aIndex, as the analytics' "level_id" shows it.
constexpr std::int64_t Number(int aIndex) { return static_cast<std::int64_t>(aIndex) + 1; }

} // namespace Zumbrat::LevelIndex
