#pragma once
// HealthOverItemDrop: drops items with its dropper when the sibling Health is over; with once,
// only the first time (it unsubscribes inside the raise, and the raise's other handlers still
// run).
#include "Platform/Core/Ref.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"
#include "Scripts/Components/Health/Health.h"
#include "Scripts/Components/Health/ItemDropper.h"

#include <tuple>

namespace Zumbrat {

class HealthOverItemDrop : public Platform::Behaviour {
public:
    ItemDropper dropper;
    bool once = false;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"dropper", &HealthOverItemDrop::dropper},
        Platform::Field{"once", &HealthOverItemDrop::once},
    };

    // Subscribes to the Health once.
    void Initilaize();
    void OnHealthOver();

    void Awake() override;
    void OnDestroy() override;

private:
    Platform::Ref<Health> _health;
    bool _isInitialized = false;
};

} // namespace Zumbrat
