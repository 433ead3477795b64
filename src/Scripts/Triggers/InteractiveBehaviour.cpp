/*
 * Passes a call on to the receivers gathered at wake-up, and holds the active flag that decides
 * whether calls are accepted.
 */
#include "Scripts/Triggers/InteractiveBehaviour.h"

#include "Platform/Scene/GameObject.h"

namespace Zumbrat {

void InteractiveBehaviour::Awake() {
    _behaviors.clear();
    gameObject().GetComponents<IActionReciever>(_behaviors);
}

bool InteractiveBehaviour::CallAction(const Platform::Ref<Platform::GameObject>& aCaller, std::string_view aPort,
                                      std::string_view aArguments) {
    if (!isActive) return false;
    // A copy: a receiver may wake other objects, which must not disturb this walk.
    const std::vector<Platform::Ref<IActionReciever>> receivers = _behaviors;
    for (const Platform::Ref<IActionReciever>& receiver : receivers)
        if (receiver) receiver->CallAction(aCaller, aPort, aArguments);
    // Written only after the receivers have run, so they still see the behaviour as active. This
    // direct write raises no EventActivityChanged.
    isActive = !isOnce;
    return true;
}

void InteractiveBehaviour::SetActivity(bool aValue) {
    // Setting the value it already has raises no event.
    if (aValue == isActive) return;
    isActive = aValue;
    EventActivityChanged.Invoke(this);
}

} // namespace Zumbrat
