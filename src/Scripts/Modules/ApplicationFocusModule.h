#pragma once
// Tracks whether the application has focus. The focus and pause handlers store the new state
// and raise EventFocusChanged only when it changes; nothing in the game subscribes yet.
#include "Platform/Events/Event.h"
#include "Platform/Scene/Behaviour.h"

namespace Zumbrat {

class ApplicationFocusModule : public Platform::Behaviour {
public:
    bool IsFocused() const { return _isFocused; }
    Platform::Event<> EventFocusChanged;

    // Focus gained (true) or lost (false).
    void OnApplicationFocus(bool aHasFocus);
    // Paused means not focused.
    void OnApplicationPause(bool aPaused);

private:
    bool _isFocused = true;
};

} // namespace Zumbrat
