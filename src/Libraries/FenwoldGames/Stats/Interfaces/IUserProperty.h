#pragma once
// An adapter that keeps user properties.
#include <string_view>

namespace Zumbrat {

class IUserProperty {
public:
    virtual ~IUserProperty() = default;
    virtual void SetUserProperty(std::string_view aKey, std::string_view aValue) = 0;
};

} // namespace Zumbrat
