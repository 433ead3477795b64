#pragma once
// The level-complete screen. A minimal view until the screen's panels, roller and coin animation
// exist.
#include "Scripts/UI/Views/ViewBase.h"

namespace Zumbrat {

class CompleteView : public ViewBase {};

} // namespace Zumbrat
