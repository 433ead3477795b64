#pragma once
// SoundSet: SoundId -> pooled sound template. Play takes a copy from the pool named like the
// template and plays it at a position. Nothing calls it during play.
#include "Scripts/Components/Feedback/InstantSound.h"
#include "Scripts/StaticData/SoundId.h"

#include "Platform/Core/Ref.h"
#include "Platform/Math/Vector.h"
#include "Platform/Resources/Template.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/EnumNames.h"
#include "Platform/Serialization/Field.h"

#include <string>
#include <tuple>
#include <vector>

namespace Zumbrat {

struct SoundItem {
    Platform::Ref<Platform::Template> prefab;
    SoundId kind = SoundId::None;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"prefab", &SoundItem::prefab},
        Platform::Field{"kind", &SoundItem::kind},
    };
};

struct SoundResult {
    bool isFound = false;
    std::string soundName;
};

class SoundSet : public Platform::Behaviour {
public:
    std::vector<SoundItem> sounds;

    static constexpr auto kFields = std::tuple{Platform::Field{"sounds", &SoundSet::sounds}};

    // The first entry with aId: (true, its template's name), else (false, empty).
    SoundResult Get(SoundId aId) const;
    // At the set's own position.
    Platform::Ref<InstantSound> Play(SoundId aId);
    // The copy played, or none when the id or a pooled copy is missing.
    Platform::Ref<InstantSound> Play(SoundId aId, const Platform::Vector3& aPosition);
};

} // namespace Zumbrat
