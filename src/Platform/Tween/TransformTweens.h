#pragma once
// Tween factories over transforms. Each returns the running tween (default ease, scaled time);
// the start value is read when the tween starts, so a move goes from where the transform stands
// then. A tween of a transform whose object is destroyed dies silently, without completion.
//
// The single-axis forms (TweenMoveY, ...) change only that axis: the other two are read back from
// the transform at every step, so other code may move them meanwhile. With SetRelative() the end
// value is an offset: TweenMoveY(t, 20, 0.5).SetRelative() rises by 20.
#include "Platform/Math/Vector.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/TweenOptions.h"

namespace Platform {

// World position.
Tween TweenMove(Transform& aTransform, const Vector3& aEnd, float aDuration);
Tween TweenMoveX(Transform& aTransform, float aEnd, float aDuration);
Tween TweenMoveY(Transform& aTransform, float aEnd, float aDuration);
Tween TweenMoveZ(Transform& aTransform, float aEnd, float aDuration);

// Local position.
Tween TweenLocalMove(Transform& aTransform, const Vector3& aEnd, float aDuration);
Tween TweenLocalMoveX(Transform& aTransform, float aEnd, float aDuration);
Tween TweenLocalMoveY(Transform& aTransform, float aEnd, float aDuration);
Tween TweenLocalMoveZ(Transform& aTransform, float aEnd, float aDuration);

// Local scale; the float form scales uniformly.
Tween TweenScale(Transform& aTransform, const Vector3& aEnd, float aDuration);
Tween TweenScale(Transform& aTransform, float aEnd, float aDuration);

// Rotation to Euler angles in degrees (world or local), interpolating the angles and converting
// them with the engine's Z-X-Y order at every step. RotateMode::Fast goes the shortest way: each
// angle's change from the start's Euler angles is wrapped into (-180, 180]. Relative: the angles
// are added to the start's.
Tween TweenRotate(Transform& aTransform, const Vector3& aEulerDegrees, float aDuration, RotateMode aMode = RotateMode::Fast);
Tween TweenLocalRotate(Transform& aTransform, const Vector3& aEulerDegrees, float aDuration,
                    RotateMode aMode = RotateMode::Fast);
// Rotation to a quaternion by spherical interpolation, the short way round. Relative: the end is
// start * aEnd (aEnd applied in local space after the start rotation).
Tween TweenRotateQuaternion(Transform& aTransform, const Quaternion& aEnd, float aDuration);
Tween TweenLocalRotateQuaternion(Transform& aTransform, const Quaternion& aEnd, float aDuration);

} // namespace Platform
