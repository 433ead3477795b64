#pragma once
// ColliderFlags: the physics switches of its object for generated content: whether its collider
// is a trigger volume, and whether its rigid body is kinematic and uses gravity. Colliders and
// bodies keep these in code-only members, so a file that wants a trigger plate or a prop moved
// by its own component (a car on a path, a running walker, a falling table) says so here, and
// the switches are set when the object is created.
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"

#include <tuple>

namespace Zumbrat {

class ColliderFlags : public Platform::Behaviour {
public:
    bool isTrigger = false;
    bool isKinematic = false;
    bool useGravity = true;

    static constexpr auto kFields = std::tuple{
        Platform::Field{"isTrigger", &ColliderFlags::isTrigger},
        Platform::Field{"isKinematic", &ColliderFlags::isKinematic},
        Platform::Field{"useGravity", &ColliderFlags::useGravity},
    };

    // Before the other creation hooks of its batch, like the other authoring components.
    static constexpr int kExecutionOrder = -1000;
    int ExecutionOrder() const override { return kExecutionOrder; }

    // Sets the first collider's trigger flag and the body's switches; nothing for what is missing.
    void Awake() override;
};

} // namespace Zumbrat
