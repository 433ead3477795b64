#pragma once
// CommonBlender: the default blend. It records the camera's pose and field of view when a blend
// starts and every step moves them to the active camera's pose (asked again each step, so a
// moving target is followed) by the curve at timer / time. Complete once the timer passes the
// time (strictly); a time below 0.001 s is taken as 0.001 s.
#include "Libraries/Essentials/VCam/Scripts/IVcamBlend.h"
#include "Platform/Math/Vector.h"

namespace Platform {
class Camera;
class Transform;
} // namespace Platform

namespace Essentials::VCam {

class CommonBlender : public IVcamBlend {
public:
    static constexpr float kMinTime = 0.001f;

    void Init(VirtualCameraBrain* aBrain) override;
    void InitBlend(const Platform::AnimationCurve& aCurve, float aTime) override;
    void Execute(float aDeltaTime) override;
    bool IsComplete() const override { return _isComplete; }

private:
    VirtualCameraBrain* _brain = nullptr; // non-owning: the brain owns this blender
    Platform::AnimationCurve _curve;
    float _time = kMinTime;
    float _timer = 0.0f;
    Platform::Vector3 _startPos{0.0f};
    float _startFov = 60.0f;
    Platform::Quaternion _startRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool _isComplete = true;
};

} // namespace Essentials::VCam
