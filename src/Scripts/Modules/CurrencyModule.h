#pragma once
// Keeps the coin and gear balances; does nothing until coins can be spent.
#include "Platform/Scene/Behaviour.h"

namespace Zumbrat {

class CurrencyModule : public Platform::Behaviour {};

} // namespace Zumbrat
