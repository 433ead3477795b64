#pragma once
// IVcamAim: the rotation source of a virtual camera, a component on the camera's object.
#include "Platform/Math/Vector.h"

namespace Platform {
class Transform;
}

namespace Essentials::VCam {

class VirtualCamera;

class IVcamAim {
public:
    virtual ~IVcamAim() = default;
    virtual void Init(VirtualCamera* aCam) = 0;
    // How the main camera should turn; it reads the camera's position of the same update.
    virtual Platform::Quaternion Aim(const Platform::Transform& aCamera, float aDeltaTime) = 0;
};

} // namespace Essentials::VCam
