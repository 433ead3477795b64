#pragma once
// StaticAngleAim: a fixed rotation from Euler degrees (about z, then x, then y); it needs no
// target and ignores the camera.
#include "Libraries/Essentials/VCam/Scripts/IVcamAim.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"

#include <tuple>

namespace Essentials::VCam {

class StaticAngleAim : public Platform::Behaviour, public IVcamAim {
public:
    Platform::Vector3 angles{0.0f};

    static constexpr auto kFields = std::tuple{Platform::Field{"angles", &StaticAngleAim::angles}};

    void Init(VirtualCamera*) override {}
    Platform::Quaternion Aim(const Platform::Transform& aCamera, float aDeltaTime) override;
};

} // namespace Essentials::VCam
