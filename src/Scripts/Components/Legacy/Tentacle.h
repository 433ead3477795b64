#pragma once
// Tentacle: a chain of Length line points that trails TargetDir's forward axis and wiggles:
// every frame while DebugUpdate (the default) WiggleDir rocks about its local Y axis, point 0
// sits on TargetDir and every later point follows the one before it, offset by TargetDist
// along TargetDir's forward, with critically damped smoothing. A Length below 1 (the default
// is 0) or a missing TargetDir leaves the tentacle still, with one warning. UpdadeDistance
// (no caller in the game) aims TargetDir at Target and spaces the chain by their distance;
// without a Target it logs and changes nothing.
#include "Platform/Core/Ref.h"
#include "Platform/Math/Vector.h"
#include "Platform/Render/LineRenderer.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Serialization/Field.h"

#include <functional>
#include <tuple>
#include <vector>

namespace Zumbrat {

class Tentacle : public Platform::Behaviour {
public:
    std::function<void()> OnComplete;
    int Length = 0;
    Platform::Ref<Platform::LineRenderer> LineRenderer;
    std::vector<Platform::Vector3> SegmentPoses;
    Platform::Ref<Platform::Transform> Target;
    Platform::Ref<Platform::Transform> TargetDir;
    float TargetDist = 0.0f;
    float TargetDistMultiply = 0.1f;
    float SmoothSpeed = 0.0f;
    Platform::Ref<Platform::Transform> WiggleDir;
    float WiggleSpeed = 0.0f;
    float WiggleMagnitude = 0.0f;
    bool DebugUpdate = true;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"Length", &Tentacle::Length},
        Platform::Field{"LineRenderer", &Tentacle::LineRenderer},
        Platform::Field{"Target", &Tentacle::Target},
        Platform::Field{"TargetDir", &Tentacle::TargetDir},
        Platform::Field{"TargetDist", &Tentacle::TargetDist},
        Platform::Field{"TargetDistMultiply", &Tentacle::TargetDistMultiply},
        Platform::Field{"SmoothSpeed", &Tentacle::SmoothSpeed},
        Platform::Field{"WiggleDir", &Tentacle::WiggleDir},
        Platform::Field{"WiggleSpeed", &Tentacle::WiggleSpeed},
        Platform::Field{"WiggleMagnitude", &Tentacle::WiggleMagnitude},
        Platform::Field{"DebugUpdate", &Tentacle::DebugUpdate},
    };

    void UpdateLength();
    void OnUpdate();
    void UpdadeDistance();
    void ResetLine();

    void Start() override;
    void Update() override;

private:
    bool Usable();
    void GiveToLine();

    std::vector<Platform::Vector3> _sengmentsV;
    float _smoothSpeed = 0.0f;
    bool _warned = false;
};

} // namespace Zumbrat
