#pragma once
// PickVfxAction: restarts its particle systems when the sibling pick item drops (clear, play)
// and ends them when it is picked (clear, stop).
#include "Platform/Core/Ref.h"
#include "Platform/Render/ParticleSystem.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"
#include "Scripts/Components/PickItems/PickItem.h"

#include <tuple>
#include <vector>

namespace Zumbrat {

class PickVfxAction : public Platform::Behaviour {
public:
    std::vector<Platform::Ref<Platform::ParticleSystem>> vfxs;

    static constexpr auto kFields = std::tuple{Platform::Field{"vfxs", &PickVfxAction::vfxs}};

    void Awake() override;
    void OnDestroy() override;

private:
    void OnDrop(PickItem& aItem);
    void OnPick(PickItem& aItem);
    Platform::Ref<PickItem> _item;
};

} // namespace Zumbrat
