#pragma once
// ApplicationMessages: the engine's focus and pause messages. The program hands it the window's
// events each frame; a focus change becomes OnApplicationFocus and a move to the background or
// back becomes OnApplicationPause, sent to every IApplicationListener that is an enabled
// behaviour on an active object of a loaded scene, in scene and hierarchy order. A listener that
// throws is logged and the others still hear the message. These events are rare, so each send
// looks the listeners up afresh instead of keeping a list.
#include "Platform/Window/WindowEvent.h"

#include <span>

namespace Platform {

class ApplicationMessages {
public:
    ApplicationMessages() = delete;

    // FocusGained / FocusLost -> SendFocus(true / false); EnterBackground / EnterForeground ->
    // SendPause(true / false); other events are not for it.
    static void Dispatch(std::span<const WindowEvent> aEvents);
    static void SendFocus(bool aHasFocus);
    static void SendPause(bool aPaused);
};

} // namespace Platform
