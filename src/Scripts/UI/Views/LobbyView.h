#pragma once
// The lobby screen. A minimal view until the lobby's buttons and upgrade looks exist; its object
// also carries the entity that joins the engine.
#include "Scripts/UI/Views/ViewBase.h"

namespace Zumbrat {

class LobbyView : public ViewBase {};

} // namespace Zumbrat
