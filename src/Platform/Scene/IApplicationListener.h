#pragma once
// Components that want the application's focus and pause messages implement this interface next
// to their base class (class Module : public Behaviour, public IApplicationListener).
// ApplicationMessages tells every enabled behaviour on an active object, as the engine does.
namespace Platform {

class IApplicationListener {
public:
    virtual ~IApplicationListener() = default;
    // The application gained (true) or lost (false) the focus.
    virtual void OnApplicationFocus(bool aHasFocus) { (void)aHasFocus; }
    // The application goes to the background (true) or comes back to the foreground (false).
    virtual void OnApplicationPause(bool aPaused) { (void)aPaused; }
};

} // namespace Platform
