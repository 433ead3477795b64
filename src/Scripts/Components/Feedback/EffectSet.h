#pragma once
// EffectSet: EffectId -> pooled effect template. Play takes a copy from the pool named like the
// template and plays it at a position. Nothing calls it during play.
#include "Scripts/Components/Feedback/InstantEffect.h"
#include "Scripts/StaticData/EffectId.h"

#include "Platform/Core/Ref.h"
#include "Platform/Math/Vector.h"
#include "Platform/Resources/Template.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Serialization/Field.h"

#include <string>
#include <tuple>
#include <vector>

namespace Zumbrat {

struct EffectItem {
    Platform::Ref<Platform::Template> prefab;
    EffectId effectId = EffectId::None;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"prefab", &EffectItem::prefab},
        Platform::Field{"effectId", &EffectItem::effectId},
    };
};

struct EffectResult {
    bool isFound = false;
    std::string effectName;
};

class EffectSet : public Platform::Behaviour {
public:
    std::vector<EffectItem> effects;

    static constexpr auto kFields = std::tuple{Platform::Field{"effects", &EffectSet::effects}};

    EffectResult Get(EffectId aId) const;
    // At the set's cached position.
    bool Play(EffectId aId);
    // Whether the id was found; a pool that yields nothing plays nothing.
    bool Play(EffectId aId, const Platform::Vector3& aPosition);

    void Awake() override { _t = Platform::RefTo(transform()); }

private:
    Platform::Ref<Platform::Transform> _t;
};

} // namespace Zumbrat
