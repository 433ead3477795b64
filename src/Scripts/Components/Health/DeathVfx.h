#pragma once
// DeathVfx: when the sibling Health is over, takes a copy of the effect from the pool named
// after vfxRef and plays it at this object's position + offset, then, with disableSceneObject,
// switches this object off (whether or not a copy came). Without a Health or an effect
// template it logs once and does nothing.
#include "Platform/Core/Ref.h"
#include "Platform/Math/Vector.h"
#include "Platform/Resources/Template.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"
#include "Scripts/Components/Health/Health.h"

#include <tuple>

namespace Zumbrat {

class DeathVfx : public Platform::Behaviour {
public:
    Platform::Ref<Platform::Template> vfxRef;
    Platform::Vector3 offset{0.0f, 0.0f, 0.0f};
    bool disableSceneObject = false;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"vfxRef", &DeathVfx::vfxRef},
        Platform::Field{"offset", &DeathVfx::offset},
        Platform::Field{"disableSceneObject", &DeathVfx::disableSceneObject},
    };

    void OnHealthOver();

    void Awake() override;
    void OnDestroy() override;

private:
    Platform::Ref<Health> _health;
};

} // namespace Zumbrat
