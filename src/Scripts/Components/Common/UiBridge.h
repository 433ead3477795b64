#pragma once
// UiBridge: a marker kept for the data files; the game reads nothing from it.
#include "Platform/Scene/Behaviour.h"

namespace Zumbrat {

class UiBridge : public Platform::Behaviour {};

} // namespace Zumbrat
