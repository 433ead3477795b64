#pragma once
// IVcamTrack: the position source of a virtual camera, a component on the camera's object.
#include "Platform/Math/Vector.h"

namespace Platform {
class Transform;
}

namespace Essentials::VCam {

class VirtualCamera;

class IVcamTrack {
public:
    virtual ~IVcamTrack() = default;
    // Binds the virtual camera served (non-owning: both live on one scene object).
    virtual void Init(VirtualCamera* aCam) = 0;
    // Where the main camera should be, given its transform as it is now and the time step.
    virtual Platform::Vector3 Track(const Platform::Transform& aCamera, float aDeltaTime) = 0;
};

} // namespace Essentials::VCam
