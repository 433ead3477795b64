#pragma once
// IVcamBlend: moves the main camera from where it was to the brain's active virtual camera over
// a time, along a curve. A component on the brain's object replaces the CommonBlender.
#include "Platform/Math/AnimationCurve.h"

namespace Essentials::VCam {

class VirtualCameraBrain;

class IVcamBlend {
public:
    virtual ~IVcamBlend() = default;
    virtual void Init(VirtualCameraBrain* aBrain) = 0; // non-owning; the brain outlives it
    virtual void InitBlend(const Platform::AnimationCurve& aCurve, float aTime) = 0;
    virtual void Execute(float aDeltaTime) = 0;
    virtual bool IsComplete() const = 0;
};

} // namespace Essentials::VCam
