#pragma once
// Tracks whether the application has focus. The focus and pause handlers store the new state
// and raise EventFocusChanged only when it changes; nothing in the game subscribes yet. The
// engine calls both handlers: the window's focus and its moves to the background and back reach
// every enabled module through Platform::ApplicationMessages.
#include "Platform/Events/Event.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/IApplicationListener.h"

namespace Zumbrat {

class ApplicationFocusModule : public Platform::Behaviour, public Platform::IApplicationListener {
public:
    bool IsFocused() const { return _isFocused; }
    Platform::Event<> EventFocusChanged;

    // Focus gained (true) or lost (false).
    void OnApplicationFocus(bool aHasFocus) override;
    // Paused means not focused.
    void OnApplicationPause(bool aPaused) override;

private:
    bool _isFocused = true;
};

} // namespace Zumbrat
