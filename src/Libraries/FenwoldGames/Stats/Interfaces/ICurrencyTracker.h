#pragma once
// An adapter that receives spending. No adapter of this build is one.
#include <string_view>

namespace Zumbrat {

class ICurrencyTracker {
public:
    virtual ~ICurrencyTracker() = default;
    virtual void Spent(std::string_view aItemName, int aCost, std::string_view aCurrency) = 0;
};

} // namespace Zumbrat
