#pragma once
// TransposerTracker: moves the camera towards its follow target plus an offset, a fraction
// followSpeed * dt of the gap per step (all of it once that reaches 1).
//   WorldPos  the offset as it is, in world axes;
//   TargetUp  the offset turned by the target's full rotation;
//   WorldUp   the offset's (x, 0, z) turned by the target's rotation, then its own y put back:
//             the offset swings round the target as it turns and keeps its height.
#include "Libraries/Essentials/VCam/Scripts/IVcamTrack.h"
#include "Libraries/Essentials/VCam/Scripts/VcamTypes.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"

#include <tuple>

namespace Essentials::VCam {

class TransposerTracker : public Platform::Behaviour, public IVcamTrack {
public:
    TrackerMode mode = TrackerMode::WorldPos;
    Platform::Vector3 offset{0.0f};
    float followSpeed = 4.0f;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"mode", &TransposerTracker::mode},
        Platform::Field{"offset", &TransposerTracker::offset},
        Platform::Field{"followSpeed", &TransposerTracker::followSpeed},
    };

    void Init(VirtualCamera* aCam) override { _cam = aCam; }
    Platform::Vector3 Track(const Platform::Transform& aCamera, float aDeltaTime) override;

private:
    VirtualCamera* _cam = nullptr; // non-owning
};

} // namespace Essentials::VCam
