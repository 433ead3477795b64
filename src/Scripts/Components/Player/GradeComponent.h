#pragma once
// GradeComponent: extra body parts of the creature, each grown in from a size level. When the
// creature is created every part is shrunk to nothing and its scale recorded (a grade with
// several objects keeps the scale of its last one); Upgrade(level) tweens the parts of every
// grade unlocked by then back to that scale.
#include "Platform/Core/Ref.h"
#include "Platform/Math/Vector.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Serialization/Field.h"

#include <tuple>
#include <vector>

namespace Zumbrat {

struct GradeData {
    bool Activated = false;
    // The size level that unlocks the part.
    float ActivateLevel = 0.0f;
    // Recorded when the creature is created.
    Platform::Vector3 InitialScale{0.0f};
    std::vector<Platform::Ref<Platform::GameObject>> ObjectsToActivate;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"Activated", &GradeData::Activated},
        Platform::Field{"ActivateLevel", &GradeData::ActivateLevel},
        Platform::Field{"ObjectsToActivate", &GradeData::ObjectsToActivate},
    };
};

class GradeComponent : public Platform::Behaviour {
public:
    std::vector<GradeData> Grades;
    float ScaleDuration = 0.55f;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"Grades", &GradeComponent::Grades},
        Platform::Field{"ScaleDuration", &GradeComponent::ScaleDuration},
    };

    void Init();
    // aLevelProvider is not used; it is kept for the callers' signature.
    void Upgrade(int aLevelUpgrade, const void* aLevelProvider = nullptr);

    void Awake() override { Init(); }
};

} // namespace Zumbrat
