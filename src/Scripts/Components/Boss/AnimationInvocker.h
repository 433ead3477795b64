#pragma once
// AnimationInvocker: sits beside the boss's Animator and takes its clip events; the jump clip's
// take-off calls Jump, which raises OnEvent.
#include "Platform/Animation/IAnimationEventReceiver.h"
#include "Platform/Events/Event.h"
#include "Platform/Scene/Behaviour.h"

#include <string_view>

namespace Zumbrat {

class AnimationInvocker final : public Platform::Behaviour, public Platform::IAnimationEventReceiver {
public:
    Platform::Event<> OnEvent;

    // Raises OnEvent when it has subscribers.
    void Jump() {
        if (!OnEvent.IsEmpty()) OnEvent();
    }

    void OnAnimationEvent(std::string_view aFunctionName) override {
        if (aFunctionName == "Jump") Jump();
    }
};

} // namespace Zumbrat
