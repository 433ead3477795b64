#pragma once
// The "Services" scenario: the game's services, which keep the run's data (save record,
// progress, level time, upgrades, wallet) and react to the screens. It builds its services
// when it joins the engine, all at priority 0 in a fixed order: that order is the order in
// which their subscriptions to shared events fire, and SaveLoadService comes first so the save
// record is in memory before any other service asks for it.
#include "Libraries/Hivekit/Core/KivScenario.h"

#include <vector>

namespace Zumbrat {

class Services final : public Hivekit::Core::KivScenario {
public:
    using KivScenario::Add;
    using KivScenario::Remove;

    Services();

    // The base hook first, then the services in their fixed order.
    void AddedToEngine() override;
    // The services leave in the order they were added, then the base hook runs.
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
