#include "Platform/Core/StaticState.h"

#include <utility>
#include <vector>

namespace Platform {
namespace {
struct Entry {
    std::string key;
    std::function<void()> reset;
};
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}
} // namespace

void RegisterStaticReset(const std::string& aKey, std::function<void()> aReset) {
    for (auto& e : Entries()) {
        if (e.key == aKey) {
            e.reset = std::move(aReset);
            return;
        }
    }
    Entries().push_back({aKey, std::move(aReset)});
}

void ResetAllStatics() {
    // Copy first: a reset may touch other statics that register for the first time.
    const std::vector<Entry> entries = Entries();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->reset) it->reset();
    }
}

} // namespace Platform
