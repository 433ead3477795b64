#pragma once
// RollerEnlarger: the level-complete screen's multiplier needle. While it swings, a cycled task
// manager runs two per-frame tasks forever: the rise takes the swing time from 0 to 1 and the
// fall back to 0, each by animationSpeed x frame time, clamped, finishing at its end. The needle
// is the pivot's local rotation about z: LerpDeg(lowerAngle, upperAngle, curve(swing time)).
// GetFactor walks the dial's segments from the lower end; at a shared boundary the earlier
// segment wins, and outside every segment the factor is 1.
//
// The curve must be authored: an empty curve evaluates to 0 and pins the needle at lowerAngle.
// The needle keeps swinging after the screen closes (only the rewarded button stops it), as
// designed; the task manager is killed when the component goes.
#include "Libraries/Hivekit/Tasks/KivTaskManager.h"
#include "Platform/Core/Ref.h"
#include "Platform/Math/AnimationCurve.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Serialization/Field.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace Platform::UI {
class Label;
} // namespace Platform::UI

namespace Zumbrat {

class RollerEnlarger : public Platform::Behaviour {
public:
    struct FactorItem {
        float length = 0.0f; // degrees of dial
        float coef = 0.0f;   // multiplier

        static constexpr auto kFields =
            std::tuple{Platform::Field{"length", &FactorItem::length}, Platform::Field{"coef", &FactorItem::coef}};
    };

    float lowerAngle = -40.0f;
    float upperAngle = 40.0f;
    Platform::Ref<Platform::Transform> pivot;
    Platform::AnimationCurve curve;
    float animationSpeed = 4.0f;
    // "+" and the reward under the needle, and the label that shows it (from the template).
    std::string LblValue;
    Platform::Ref<Platform::UI::Label> ValueLabel;
    std::vector<FactorItem> factors;
    float CurrentValue = 0.0f;
    float FactorValue = 0.0f;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"lowerAngle", &RollerEnlarger::lowerAngle},
        Platform::Field{"upperAngle", &RollerEnlarger::upperAngle},
        Platform::Field{"pivot", &RollerEnlarger::pivot},
        Platform::Field{"curve", &RollerEnlarger::curve},
        Platform::Field{"animationSpeed", &RollerEnlarger::animationSpeed},
        Platform::Field{"LblValue", &RollerEnlarger::ValueLabel},
        Platform::Field{"factors", &RollerEnlarger::factors},
    };

    // True: starts the swing with a new task manager (nothing when it already swings). False:
    // kills the manager (nothing when it is stopped).
    void Animate(bool aValue);
    bool IsAnimate() const { return _isAnimate; }
    float GetFactor();
    void SetValue(std::string aText);
    // Swing time 0.5 and the needle set from it.
    void Reset();

    float AnimationTime() const { return _animationTime; }
    // The needle's angle for the current swing time, in degrees.
    float NeedleAngle() const;

    // Kills the swing's manager, whose tasks call back into this component.
    void OnDestroy() override;

private:
    void UpdateNeedle();
    bool Rise();
    bool Fall();

    bool _isAnimate = false;
    float _animationTime = 0.0f;
    std::shared_ptr<Hivekit::Tasks::KivTaskManager> _tm;
};

} // namespace Zumbrat
