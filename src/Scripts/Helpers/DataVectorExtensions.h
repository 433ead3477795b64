#pragma once
// Vector and facing helpers of the data-extension family (the save converters and ToJson live
// in Scripts/Data/DataExtensions.h, in the same namespace).
#include "Platform/Math/Vector.h"
#include "Platform/Scene/Transform.h"
#include "Scripts/Helpers/Extensions.h"

namespace Zumbrat::DataExtensions {

// The vector with its y replaced by aY.
inline Platform::Vector3 AddY(Platform::Vector3 aVector, float aY) {
    aVector.y = aY;
    return aVector;
}

// The squared distance between the two points.
inline float SqrMagnitudeTo(const Platform::Vector3& aFrom, const Platform::Vector3& aTo) {
    const Platform::Vector3 d = aTo - aFrom;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

// One layer test for the whole game.
using Zumbrat::Extensions::IsLayer;

// Turns the owner about the vertical axis only: its x and z Euler angles stay, its yaw becomes
// that of the look rotation from its position to the target.
void LookToTarget(Platform::Transform& aOwner, const Platform::Vector3& aTarget);
void LookToTarget(Platform::Transform& aOwner, const Platform::Transform& aTarget);
// The same target rotation, approached by a slerp of 5 x the frame's delta time.
void LookToTargetBlendable(Platform::Transform& aOwner, const Platform::Vector3& aTarget);

} // namespace Zumbrat::DataExtensions
