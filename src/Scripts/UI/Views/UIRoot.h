#pragma once
// Marks the canvas under which every screen view is created; it has no behaviour of its own.
#include "Platform/Scene/Behaviour.h"

namespace Zumbrat {

class UIRoot : public Platform::Behaviour {};

} // namespace Zumbrat
