#pragma once
// The coin counter panel, shown for the whole run. A minimal view until the counter exists.
#include "Scripts/UI/Views/ViewBase.h"

namespace Zumbrat {

class WalletView : public ViewBase {};

} // namespace Zumbrat
