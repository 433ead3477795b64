#pragma once
// The gameplay camera rig; does nothing until the camera follows the creature.
#include "Platform/Scene/Behaviour.h"

namespace Zumbrat {

class SimpleCameraController : public Platform::Behaviour {};

} // namespace Zumbrat
