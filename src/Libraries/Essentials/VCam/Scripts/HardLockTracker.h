#pragma once
// HardLockTracker: puts the camera exactly on its virtual camera's follow target.
#include "Libraries/Essentials/VCam/Scripts/IVcamTrack.h"
#include "Platform/Scene/Behaviour.h"

#include <tuple>

namespace Essentials::VCam {

class HardLockTracker : public Platform::Behaviour, public IVcamTrack {
public:
    static constexpr auto kFields = std::tuple{};

    void Init(VirtualCamera* aCam) override { _cam = aCam; }
    // The follow target's position; the camera's own without a target.
    Platform::Vector3 Track(const Platform::Transform& aCamera, float aDeltaTime) override;

private:
    VirtualCamera* _cam = nullptr; // non-owning: the camera lives on this object
};

} // namespace Essentials::VCam
