#pragma once
// Tween factories over transforms. Each returns the running tween (default ease, scaled time);
// the start value is read when the tween starts, so a move goes from where the transform stands
// then. A tween of a transform whose object is destroyed dies silently, without completion.
//
// The single-axis forms (DOMoveY, ...) change only that axis: the other two are read back from
// the transform at every step, so other code may move them meanwhile. With SetRelative() the end
// value is an offset: DOMoveY(t, 20, 0.5).SetRelative() rises by 20.
#include "Platform/Math/Vector.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/TweenOptions.h"

namespace Platform {

// World position.
Tween DOMove(Transform& aTransform, const Vector3& aEnd, float aDuration);
Tween DOMoveX(Transform& aTransform, float aEnd, float aDuration);
Tween DOMoveY(Transform& aTransform, float aEnd, float aDuration);
Tween DOMoveZ(Transform& aTransform, float aEnd, float aDuration);

// Local position.
Tween DOLocalMove(Transform& aTransform, const Vector3& aEnd, float aDuration);
Tween DOLocalMoveX(Transform& aTransform, float aEnd, float aDuration);
Tween DOLocalMoveY(Transform& aTransform, float aEnd, float aDuration);
Tween DOLocalMoveZ(Transform& aTransform, float aEnd, float aDuration);

// Local scale; the float form scales uniformly.
Tween DOScale(Transform& aTransform, const Vector3& aEnd, float aDuration);
Tween DOScale(Transform& aTransform, float aEnd, float aDuration);

// Rotation to Euler angles in degrees (world or local), interpolating the angles and converting
// them with the engine's Z-X-Y order at every step. RotateMode::Fast goes the shortest way: each
// angle's change from the start's Euler angles is wrapped into (-180, 180]. Relative: the angles
// are added to the start's.
Tween DORotate(Transform& aTransform, const Vector3& aEulerDegrees, float aDuration, RotateMode aMode = RotateMode::Fast);
Tween DOLocalRotate(Transform& aTransform, const Vector3& aEulerDegrees, float aDuration,
                    RotateMode aMode = RotateMode::Fast);
// Rotation to a quaternion by spherical interpolation, the short way round. Relative: the end is
// start * aEnd (aEnd applied in local space after the start rotation).
Tween DORotateQuaternion(Transform& aTransform, const Quaternion& aEnd, float aDuration);
Tween DOLocalRotateQuaternion(Transform& aTransform, const Quaternion& aEnd, float aDuration);

} // namespace Platform
