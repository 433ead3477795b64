#pragma once
// DeveloperKeys: the window's developer keys. In developer builds F2 switches the guide overlay
// on or off and F3 runs the next developer command (DeveloperCommands::InvokeNext), or says that
// there is none; in other builds, and for every other event, nothing happens.
#include "Platform/Render/GuideOverlay.h"
#include "Platform/Window/WindowEvent.h"

namespace Zumbrat {

class DeveloperKeys {
public:
    DeveloperKeys() = delete;
    // aOverlay may be none (no overlay installed). True when the event was a developer key
    // that acted.
    static bool Handle(const Platform::WindowEvent& aEvent, Platform::GuideOverlay* aOverlay);
};

} // namespace Zumbrat
