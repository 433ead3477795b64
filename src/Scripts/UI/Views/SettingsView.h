#pragma once
// The settings screen. A minimal view until the screen's switches exist.
#include "Scripts/UI/Views/ViewBase.h"

namespace Zumbrat {

class SettingsView : public ViewBase {};

} // namespace Zumbrat
