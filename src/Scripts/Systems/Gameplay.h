#pragma once
// The "Gameplay" scenario: the systems that play a level. It builds them when it joins the
// engine, in a fixed order with fixed priorities: the sound and effect lifetime systems first
// (100 and 99), then sixteen systems at 0, which therefore run each frame from the last added
// (MoveByPathSystem) back to the first (ClearSystem). The movement of a frame thus uses the
// stick input copied in the frame before.
#include "Scripts/Systems/OwningScenario.h"

namespace Zumbrat {

class Gameplay final : public OwningScenario {
public:
    Gameplay();

    // The base hook first, then the systems in their fixed order.
    void AddedToEngine() override;
};

} // namespace Zumbrat
