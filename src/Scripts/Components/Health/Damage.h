#pragma once
// Damage: accumulates damage taken. While the object is dead, invincible or within its
// invincibility time an Add resets the amount to 0 instead. OnDamage raises EventDamage;
// nothing lowers invincibleTimer by itself.
#include "Platform/Core/Ref.h"
#include "Platform/Events/Event.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"
#include "Scripts/Configs/CharacterID.h"

#include <tuple>

namespace Zumbrat {

class Damage : public Platform::Behaviour {
public:
    Platform::Event<> EventDamage;

    Platform::Ref<CharacterID> id;
    bool isInvincible = false;
    int amount = 0;
    float invincibleTimer = 0.0f;
    bool isAlive = false;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"id", &Damage::id},
        Platform::Field{"isInvincible", &Damage::isInvincible},
        Platform::Field{"amount", &Damage::amount},
        Platform::Field{"invincibleTimer", &Damage::invincibleTimer},
        Platform::Field{"isAlive", &Damage::isAlive},
    };

    void Add(int aValue);
    void OnDamage() { EventDamage.Invoke(); }
};

} // namespace Zumbrat
