#pragma once
// DamageRay: keeps the list of living Damage objects inside its tag trigger: an object whose
// Damage is alive joins on enter (once) and leaves on exit. Nothing applies damage from the
// list; damage, delay and timer are data only. The list holds Refs, so a Damage destroyed
// while listed reads as none and never dangles.
#include "Platform/Core/Ref.h"
#include "Platform/Physics/Collider.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"
#include "Scripts/Components/Health/Damage.h"
#include "Scripts/Components/Health/TagTrigger.h"

#include <tuple>
#include <vector>

namespace Zumbrat {

class DamageRay : public Platform::Behaviour {
public:
    Platform::Ref<TagTrigger> trigger;
    int damage = 1;
    float delay = 0.15f;
    float timer = 0.0f;
    std::vector<Platform::Ref<Damage>> damages;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"trigger", &DamageRay::trigger},
        Platform::Field{"damage", &DamageRay::damage},
        Platform::Field{"delay", &DamageRay::delay},
    };

    void OnEnter(const Platform::Ref<Platform::Collider>& aCollider);
    void OnExit(const Platform::Ref<Platform::Collider>& aCollider);
    bool Has(const Platform::Ref<Damage>& aDamage) const;

    void Start() override;
    void OnDestroy() override;

private:
    bool _subscribed = false;
};

} // namespace Zumbrat
