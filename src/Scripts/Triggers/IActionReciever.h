#pragma once
// IActionReciever: a component that does something when the interactive behaviour on its object
// is called. The port and arguments are passed through as given (empty for none).
#include "Platform/Core/Ref.h"
#include "Platform/Scene/GameObject.h"

#include <string_view>

namespace Zumbrat {

class IActionReciever {
public:
    virtual ~IActionReciever() = default;
    virtual bool CallAction(const Platform::Ref<Platform::GameObject>& aCaller, std::string_view aPort,
                            std::string_view aArguments) = 0;
};

} // namespace Zumbrat
