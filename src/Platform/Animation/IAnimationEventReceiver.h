#pragma once
// IAnimationEventReceiver: a component that takes a clip's events. The Animator hands each event
// to every component of its object that implements this, with the event's function name; the
// receiver calls its method of that name and ignores other names.
#include <string_view>

namespace Platform {

class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(std::string_view aFunctionName) = 0;
};

} // namespace Platform
