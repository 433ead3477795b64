#pragma once
// ComposerAim: turns the camera smoothly towards its look-at target plus a world-space offset,
// aimSpeed * dt of the remaining turn per step.
#include "Libraries/Essentials/VCam/Scripts/IVcamAim.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"

#include <tuple>

namespace Essentials::VCam {

class ComposerAim : public Platform::Behaviour, public IVcamAim {
public:
    bool useTargetUp = false;
    Platform::Vector3 offset{0.0f};
    float aimSpeed = 4.0f;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"useTargetUp", &ComposerAim::useTargetUp},
        Platform::Field{"offset", &ComposerAim::offset},
        Platform::Field{"aimSpeed", &ComposerAim::aimSpeed},
    };

    void Init(VirtualCamera* aCam) override { _cam = aCam; }
    Platform::Quaternion Aim(const Platform::Transform& aCamera, float aDeltaTime) override;

private:
    VirtualCamera* _cam = nullptr; // non-owning
};

} // namespace Essentials::VCam
