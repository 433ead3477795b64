#include "Platform/Scene/ApplicationMessages.h"

#include "Platform/Log/Debug.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/IApplicationListener.h"
#include "Platform/Scene/SceneManager.h"

#include <exception>
#include <string>

namespace Platform {
namespace {

// Calls aCall on every listener enabled right now. The list is taken before the first call, and
// each listener is checked again just before its own, so a message handler that switches other
// behaviours off or destroys them never reaches a stale one.
template <class F>
void Send(const char* aMessage, F aCall) {
    for (const Ref<Behaviour>& behaviour : SceneManager::FindObjectsOfType<Behaviour>()) {
        if (!behaviour || !behaviour->isActiveAndEnabled()) continue;
        auto* listener = dynamic_cast<IApplicationListener*>(behaviour.Get());
        if (!listener) continue;
        try {
            aCall(*listener);
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Exception in ") + aMessage + " of " + behaviour->ToString() + ": " + e.what(),
                            behaviour.Get());
        } catch (...) {
            Debug::LogError(std::string("Unknown exception in ") + aMessage + " of " + behaviour->ToString(), behaviour.Get());
        }
    }
}

} // namespace

void ApplicationMessages::Dispatch(std::span<const WindowEvent> aEvents) {
    for (const WindowEvent& event : aEvents) {
        switch (event.type) {
        case WindowEventType::FocusGained: SendFocus(true); break;
        case WindowEventType::FocusLost: SendFocus(false); break;
        case WindowEventType::EnterBackground: SendPause(true); break;
        case WindowEventType::EnterForeground: SendPause(false); break;
        default: break;
        }
    }
}

void ApplicationMessages::SendFocus(bool aHasFocus) {
    Send("OnApplicationFocus", [aHasFocus](IApplicationListener& aListener) { aListener.OnApplicationFocus(aHasFocus); });
}

void ApplicationMessages::SendPause(bool aPaused) {
    Send("OnApplicationPause", [aPaused](IApplicationListener& aListener) { aListener.OnApplicationPause(aPaused); });
}

} // namespace Platform
