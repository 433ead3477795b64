#pragma once
// The "Gameplay" scenario: the systems that play a level. It builds them when it joins the
// engine, in a fixed order with fixed priorities: the sound and effect lifetime systems first
// (100 and 99), then sixteen systems at 0, which therefore run each frame from the last added
// (MoveByPathSystem) back to the first (ClearSystem). The movement of a frame thus uses the
// stick input copied in the frame before.
#include "Libraries/Hivekit/Core/KivScenario.h"

#include <vector>

namespace Zumbrat {

class Gameplay final : public Hivekit::Core::KivScenario {
public:
    using KivScenario::Add;
    using KivScenario::Remove;

    Gameplay();

    // The base hook first, then the systems in their fixed order.
    void AddedToEngine() override;
    // The systems leave in the order they were added, then the base hook runs.
    void RemovedFromEngine() override;

    struct AddedSystem {
        Hivekit::Core::SystemPtr system;
        int priority = 0;
    };
    // The systems this scenario made, in the order of adding.
    const std::vector<AddedSystem>& AddedSystems() const { return _added; }

private:
    template <class T>
    void AddOwn(int aPriority) {
        _added.push_back({Add<T>(aPriority), aPriority});
    }

    std::vector<AddedSystem> _added;
};

} // namespace Zumbrat
