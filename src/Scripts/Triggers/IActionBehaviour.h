#pragma once
// IActionBehaviour: something an action item can call, with the ports it names for the editor.
#include "Platform/Core/Ref.h"
#include "Platform/Scene/GameObject.h"

#include <span>
#include <string_view>

namespace Zumbrat {

class IActionBehaviour {
public:
    virtual ~IActionBehaviour() = default;
    // Whether the call was accepted.
    virtual bool CallAction(const Platform::Ref<Platform::GameObject>& aCaller, std::string_view aPort,
                            std::string_view aArguments) = 0;
    virtual std::span<const std::string_view> Ports() const = 0;
    virtual bool IsSupportPorts() const = 0;
    virtual bool IsSupportArgs() const = 0;
};

} // namespace Zumbrat
