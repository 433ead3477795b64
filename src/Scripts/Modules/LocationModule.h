#pragma once
// Gives each level its location; does nothing until locations are shown.
#include "Platform/Scene/Behaviour.h"

namespace Zumbrat {

class LocationModule : public Platform::Behaviour {};

} // namespace Zumbrat
