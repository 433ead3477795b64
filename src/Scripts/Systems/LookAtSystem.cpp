/*
 * Execute walks the node list fetched in AddedToEngine and either eases a looker back to the
 * identity local rotation or turns it to its target. RotateToTarget works out one world-space look
 * rotation, passes it to the world or local variant as LocalAxis says, then limits the outcome in
 * local angles whichever ran. A child is handled right after its parent in the same pass, once the
 * parent has turned.
 */
#include "Scripts/Systems/LookAtSystem.h"

#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Platform/Core/Time.h"
#include "Platform/Math/Mathf.h"
#include "Platform/Math/QuaternionMath.h"

namespace Zumbrat {

namespace QM = Platform::QuaternionMath;

void LookAtSystem::AddedToEngine() { _nodes = Hivekit::Core::KivEngine::GetNodes<LookAtNode>(); }

void LookAtSystem::RemovedFromEngine() { _nodes.reset(); }

void LookAtSystem::Execute() {
    if (!_nodes) return;
    const std::int32_t count = _nodes->Count();
    for (std::int32_t index = count - 1; index >= 0; --index) {
        // Count was read before the walk, so an index is skipped if the list has since shrunk
        // below it.
        if (index >= _nodes->Count()) continue;
        const Platform::Ref<LookAtComponent> looker = (*_nodes)[index].LookAtComponent;
        if (!looker || !looker->CanRotation) continue;
        const Platform::Ref<LookAtComponent>& child = looker->ChildLooker;
        if (!looker->Target) {
            RotateToIdentity(*looker);
            // Whatever the child's own switch says: a parent at rest takes its child along.
            if (child) RotateToIdentity(*child);
            continue;
        }
        RotateToTarget(*looker);
        if (child && child->CanRotation) {
            // Stored on the child, so a later change of the parent's target does not replace it.
            if (!child->Target) child->Target = looker->Target;
            RotateToTarget(*child);
        }
    }
}

void LookAtSystem::RotateToIdentity(LookAtComponent& aLooker) {
    const auto& rotating = aLooker.RotationTransform;
    if (!rotating) return;
    // The factor is a share of the angle still left, so the turn slows near rest: 0.02 s at speed
    // 5 covers a tenth. No angle window applies here.
    rotating->setLocalRotation(
        QM::Slerp(rotating->localRotation(), QM::Identity(), Platform::Time::deltaTime() * aLooker.RotationSpeed));
}

void LookAtSystem::RotateToTarget(LookAtComponent& aLooker) {
    const auto& rotating = aLooker.RotationTransform;
    if (!rotating || !aLooker.Target) return;
    const Platform::Quaternion look =
        QM::LookRotation(aLooker.Target->position() - rotating->position(), Platform::Vector3(0.0f, 1.0f, 0.0f));
    if (aLooker.LocalAxis)
        RotateInLocalAxis(aLooker, look);
    else
        RotateInWorldAxis(aLooker, look);

    // Read back after the turn, so the window limits local angles even when the turn was made in
    // world space.
    const Platform::Vector3 angles = QM::EulerAngles(rotating->localRotation());
    rotating->setLocalRotation(QM::Euler(ClampAngle(angles.x, aLooker.MinAngles.x, aLooker.MaxAngles.x),
                                         ClampAngle(angles.y, aLooker.MinAngles.y, aLooker.MaxAngles.y),
                                         ClampAngle(angles.z, aLooker.MinAngles.z, aLooker.MaxAngles.z)));
}

void LookAtSystem::RotateInWorldAxis(LookAtComponent& aLooker, const Platform::Quaternion& aLookRotation) {
    auto& rotating = *aLooker.RotationTransform;
    rotating.setRotation(
        QM::Slerp(rotating.rotation(), aLookRotation, Platform::Time::deltaTime() * aLooker.RotationSpeed));
}

void LookAtSystem::RotateInLocalAxis(LookAtComponent& aLooker, const Platform::Quaternion& aLookRotation) {
    // The look rotation is a world-space value slerped into the local rotation as it is: a
    // looker under a turned parent ends up turned by the parent as well.
    auto& rotating = *aLooker.RotationTransform;
    rotating.setLocalRotation(
        QM::Slerp(rotating.localRotation(), aLookRotation, Platform::Time::deltaTime() * aLooker.RotationSpeed));
}

float LookAtSystem::ClampAngle(float aAngle, float aMin, float aMax) {
    // Start of the 360-degree span centred on the window. For 300 in [0, 60] it is -150, and 450 /
    // 360 floors to one turn, so the window becomes [360, 420] and the result is 360.
    const float start = (aMin + aMax) * 0.5f - 180.0f;
    const float floor = static_cast<float>(Platform::Mathf::FloorToInt((aAngle - start) / 360.0f)) * 360.0f;
    return Platform::Mathf::Clamp(aAngle, aMin + floor, aMax + floor);
}

} // namespace Zumbrat
