#pragma once
// The "Services" scenario: the game's services, which keep the run's data (save record,
// progress, level time, upgrades, wallet) and react to the screens. It builds its services
// when it joins the engine, all at priority 0 in a fixed order: that order is the order in
// which their subscriptions to shared events fire, and SaveLoadService comes first so the save
// record is in memory before any other service asks for it.
#include "Scripts/Systems/OwningScenario.h"

namespace Zumbrat {

class Services final : public OwningScenario {
public:
    Services();

    // The base hook first, then the services in their fixed order.
    void AddedToEngine() override;
};

} // namespace Zumbrat
