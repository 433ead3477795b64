#pragma once
// InteractiveBehaviour: the target of action items. While active it passes each call on to every
// action receiver on its object, in component order (their results are ignored), and a once-only
// behaviour then switches itself off. The receivers are collected when the object wakes; until
// then (an object inactive since load) the behaviour has none and a call reaches nothing.
#include "Scripts/Triggers/IActionBehaviour.h"
#include "Scripts/Triggers/IActionReciever.h"

#include "Platform/Core/Ref.h"
#include "Platform/Events/Event.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"

#include <array>
#include <span>
#include <string_view>
#include <tuple>
#include <vector>

namespace Zumbrat {

class InteractiveBehaviour : public Platform::Behaviour, public IActionBehaviour {
public:
    // Raised with the behaviour when isActive changes through SetActivity.
    Platform::Event<InteractiveBehaviour*> EventActivityChanged;
    // Calls are accepted only while set.
    bool isActive = false;
    // After one accepted call, isActive is cleared.
    bool isOnce = false;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"isActive", &InteractiveBehaviour::isActive},
        Platform::Field{"isOnce", &InteractiveBehaviour::isOnce},
    };

    // Collects the receivers on the object.
    void Awake() override;

    bool CallAction(const Platform::Ref<Platform::GameObject>& aCaller, std::string_view aPort,
                    std::string_view aArguments) override;
    std::span<const std::string_view> Ports() const override { return kPorts; }
    bool IsSupportPorts() const override { return true; }
    bool IsSupportArgs() const override { return false; }
    virtual void SetActivity(bool aValue);

    const std::vector<Platform::Ref<IActionReciever>>& Receivers() const { return _behaviors; }

private:
    static constexpr std::array<std::string_view, 3> kPorts{"Default", "Restored", "Destroyed"};
    std::vector<Platform::Ref<IActionReciever>> _behaviors;
};

} // namespace Zumbrat
