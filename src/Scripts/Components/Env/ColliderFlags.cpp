/*
 * Copies the serialized switches onto the collider and the rigid body once, in Awake; later
 * changes to the fields do not reach either by themselves.
 */
#include "Scripts/Components/Env/ColliderFlags.h"

#include "Platform/Physics/Collider.h"
#include "Platform/Physics/Rigidbody.h"
#include "Platform/Scene/GameObject.h"

namespace Zumbrat {

void ColliderFlags::Awake() {
    if (const auto collider = gameObject().GetComponent<Platform::Collider>()) collider->setIsTrigger(isTrigger);
    if (const auto body = gameObject().GetComponent<Platform::Rigidbody>()) {
        body->setIsKinematic(isKinematic);
        body->setUseGravity(useGravity);
    }
}

} // namespace Zumbrat
