#pragma once
// EntityActivatorAction: the receiver that makes a hidden prop appear. When called it switches
// its object on and registers the object's own entity with the engine unless it already is
// (entities of child objects are not registered). With disableOnStart the object hides itself
// when it starts, so content keeps such props active at load. The entity is looked up when it is
// needed, so an object that was inactive since load works too.
#include "Scripts/Triggers/IActionReciever.h"

#include "Libraries/Hivekit/Core/KivEntity.h"
#include "Platform/Core/Ref.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"

#include <string_view>
#include <tuple>

namespace Zumbrat {

class EntityActivatorAction : public Platform::Behaviour, public IActionReciever {
public:
    bool disableOnStart = false;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"disableOnStart", &EntityActivatorAction::disableOnStart},
    };

    void Start() override;
    bool CallAction(const Platform::Ref<Platform::GameObject>& aCaller, std::string_view aPort,
                    std::string_view aArguments) override;

private:
    const Platform::Ref<Hivekit::Core::KivEntity>& Entity();

    Platform::Ref<Hivekit::Core::KivEntity> _entity;
};

} // namespace Zumbrat
