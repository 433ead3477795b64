#pragma once
// Tracks whether the application has focus; does nothing until focus changes are reported.
#include "Platform/Scene/Behaviour.h"

namespace Zumbrat {

class ApplicationFocusModule : public Platform::Behaviour {};

} // namespace Zumbrat
