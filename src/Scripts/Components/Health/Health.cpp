#include "Scripts/Components/Health/Health.h"

#include <algorithm>

namespace Zumbrat {
namespace {
// current + delta in [-1, max], computed wide so no sum overflows.
int Clamped(long long aValue, int aMax) {
    return static_cast<int>(std::clamp<long long>(aValue, -1, std::max<long long>(aMax, -1)));
}
} // namespace

void Health::Add(int aValue) {
    current = Clamped(static_cast<long long>(current) + aValue, max);
    EventAdd.Invoke();
}

void Health::Remove(int aValue) {
    current = Clamped(static_cast<long long>(current) - aValue, max);
    EventRemove.Invoke();
}

} // namespace Zumbrat
