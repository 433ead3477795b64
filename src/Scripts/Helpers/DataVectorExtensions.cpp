/*
 * Turns a transform towards a point by changing its yaw alone. YawTowards computes the wanted
 * rotation; LookToTarget sets it at once, and LookToTargetBlendable covers part of the way per
 * call, so it needs calling every frame.
 */
#include "Scripts/Helpers/DataVectorExtensions.h"

#include "Platform/Core/Time.h"
#include "Platform/Math/QuaternionMath.h"

namespace Zumbrat::DataExtensions {
namespace {

Platform::Quaternion YawTowards(const Platform::Transform& aOwner, const Platform::Vector3& aTarget) {
    const Platform::Vector3 look =
        Platform::QuaternionMath::EulerAngles(Platform::QuaternionMath::LookRotation(aTarget - aOwner.position()));
    Platform::Vector3 euler = aOwner.eulerAngles();
    // Taking over the yaw alone keeps a higher or lower target from tilting the owner.
    euler.y = look.y;
    return Platform::QuaternionMath::Euler(euler);
}

} // namespace

void LookToTarget(Platform::Transform& aOwner, const Platform::Vector3& aTarget) {
    aOwner.setRotation(YawTowards(aOwner, aTarget));
}

void LookToTarget(Platform::Transform& aOwner, const Platform::Transform& aTarget) {
    LookToTarget(aOwner, aTarget.position());
}

void LookToTargetBlendable(Platform::Transform& aOwner, const Platform::Vector3& aTarget) {
    // With a delta time of 0.02 the factor is 0.1, a tenth of the remaining turn, so the motion
    // slows near the target.
    aOwner.setRotation(
        Platform::QuaternionMath::Slerp(aOwner.rotation(), YawTowards(aOwner, aTarget), 5.0f * Platform::Time::deltaTime()));
}

} // namespace Zumbrat::DataExtensions
