#pragma once
// UserInput: marks the entity (together with its InputData) that takes the player's stick input.
#include "Platform/Scene/Behaviour.h"

namespace Zumbrat {

class UserInput : public Platform::Behaviour {};

} // namespace Zumbrat
