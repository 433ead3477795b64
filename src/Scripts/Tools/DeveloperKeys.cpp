/*
 * Filters window events down to two keys and returns whether one of them acted; the developer
 * build check comes before either key is looked at.
 */
#include "Scripts/Tools/DeveloperKeys.h"

#include "Libraries/Hivekit/Utils/A.h"
#include "Scripts/Tools/DeveloperCommands.h"

namespace Zumbrat {

bool DeveloperKeys::Handle(const Platform::WindowEvent& aEvent, Platform::GuideOverlay* aOverlay) {
    if (aEvent.type != Platform::WindowEventType::KeyDown || !DeveloperBuild::IsOn()) return false;
    // Without an overlay F2 falls through to the F3 test and returns false.
    if (aEvent.key == Platform::KeyCode::F2 && aOverlay) {
        aOverlay->Toggle();
        A::Log(aOverlay->IsOn() ? "Guide overlay on" : "Guide overlay off", "[Developer]");
        return true;
    }
    if (aEvent.key != Platform::KeyCode::F3) return false;
    if (DeveloperCommands::InvokeNext()) return true;
    A::Log("No developer command to run", "[Developer]"); // the key is not silently dead
    return false;
}

} // namespace Zumbrat
