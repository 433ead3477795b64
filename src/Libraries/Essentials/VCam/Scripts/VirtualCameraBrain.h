#pragma once
// Drives the main camera from virtual cameras; does nothing until virtual cameras exist.
#include "Platform/Scene/Behaviour.h"

namespace Essentials::VCam {

class VirtualCameraBrain : public Platform::Behaviour {};

} // namespace Essentials::VCam
