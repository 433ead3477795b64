#pragma once
// HardLookAtAim: turns the camera straight at its virtual camera's look-at target.
#include "Libraries/Essentials/VCam/Scripts/IVcamAim.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"

#include <tuple>

namespace Essentials::VCam {

class HardLookAtAim : public Platform::Behaviour, public IVcamAim {
public:
    bool useTargetUp = false; // the target's up axis instead of world up

    static constexpr auto kFields = std::tuple{Platform::Field{"useTargetUp", &HardLookAtAim::useTargetUp}};

    void Init(VirtualCamera* aCam) override { _cam = aCam; }
    Platform::Quaternion Aim(const Platform::Transform& aCamera, float aDeltaTime) override;

private:
    VirtualCamera* _cam = nullptr; // non-owning
};

} // namespace Essentials::VCam
