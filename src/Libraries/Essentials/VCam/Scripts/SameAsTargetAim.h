#pragma once
// SameAsTargetAim: gives the camera its look-at target's rotation, at once (LockToTarget) or
// aimSpeed * dt of the remaining turn per step (Smooth).
#include "Libraries/Essentials/VCam/Scripts/IVcamAim.h"
#include "Libraries/Essentials/VCam/Scripts/VcamTypes.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"

#include <tuple>

namespace Essentials::VCam {

class SameAsTargetAim : public Platform::Behaviour, public IVcamAim {
public:
    AimMode mode = AimMode::LockToTarget;
    float aimSpeed = 4.0f;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"mode", &SameAsTargetAim::mode},
        Platform::Field{"aimSpeed", &SameAsTargetAim::aimSpeed},
    };

    void Init(VirtualCamera* aCam) override { _cam = aCam; }
    Platform::Quaternion Aim(const Platform::Transform& aCamera, float aDeltaTime) override;

private:
    VirtualCamera* _cam = nullptr; // non-owning
};

} // namespace Essentials::VCam
