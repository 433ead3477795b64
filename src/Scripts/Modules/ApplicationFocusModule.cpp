/*
 * Folds focus and pause reports into one flag, so a pause followed by a focus loss raises one
 * event.
 */
#include "Scripts/Modules/ApplicationFocusModule.h"

namespace Zumbrat {

void ApplicationFocusModule::OnApplicationFocus(bool aHasFocus) {
    if (aHasFocus == _isFocused) return;
    _isFocused = aHasFocus;
    EventFocusChanged.Invoke();
}

void ApplicationFocusModule::OnApplicationPause(bool aPaused) { OnApplicationFocus(!aPaused); }

} // namespace Zumbrat
