/*
 * Hides the parts of every grade up front and grows them back as levels are reached. Init must run
 * before Upgrade, which relies on the scale recorded there.
 */
#include "Scripts/Components/Player/GradeComponent.h"

#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Tween/TransformTweens.h"

namespace Zumbrat {

void GradeComponent::Init() {
    for (GradeData& grade : Grades) {
        for (const auto& object : grade.ObjectsToActivate) {
            if (!object) continue;
            // Read before the shrink below; running Init again would record zero.
            grade.InitialScale = object->transform().localScale();
            object->transform().setLocalScale(Platform::Vector3(0.0f));
        }
    }
}

void GradeComponent::Upgrade(int aLevelUpgrade, const void* /*aLevelProvider*/) {
    for (GradeData& grade : Grades) {
        // A float level against an int: 2.5 unlocks at 3.
        if (grade.Activated || !(grade.ActivateLevel <= static_cast<float>(aLevelUpgrade))) continue;
        // Set before the size check, so a grade without a size warns only once.
        grade.Activated = true;
        // A grade with no objects also lands here, its scale still zero.
        if (grade.InitialScale == Platform::Vector3(0.0f)) {
            A::Warning("A grade whose parts had no size stays hidden", "[GradeComponent]");
            continue;
        }
        for (const auto& object : grade.ObjectsToActivate)
            if (object) Platform::TweenScale(object->transform(), grade.InitialScale, ScaleDuration);
    }
}

} // namespace Zumbrat
