#pragma once
// Describes resources by name; does nothing until something looks resources up.
#include "Platform/Scene/Behaviour.h"

namespace Zumbrat {

class ResourceDataBase : public Platform::Behaviour {};

} // namespace Zumbrat
