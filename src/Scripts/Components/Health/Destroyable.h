#pragma once
// Destroyable: a destructible marker with the experience it is worth and accessors for its
// world pose and local scale; Disable and Restore switch its object off and on.
#include "Platform/Math/Vector.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Serialization/Field.h"

#include <tuple>

namespace Zumbrat {

class Destroyable : public Platform::Behaviour {
public:
    float experience = 10.0f;

    static constexpr auto kFields = std::tuple{Platform::Field{"experience", &Destroyable::experience}};

    Platform::Transform& Transform() const { return transform(); }
    Platform::Vector3 Position() const { return transform().position(); }
    void SetPosition(const Platform::Vector3& aPosition) { transform().setPosition(aPosition); }
    Platform::Quaternion Rotation() const { return transform().rotation(); }
    void SetRotation(const Platform::Quaternion& aRotation) { transform().setRotation(aRotation); }
    Platform::Vector3 Scale() const { return transform().localScale(); }
    void SetScale(const Platform::Vector3& aScale) { transform().setLocalScale(aScale); }

    void Disable() { gameObject().SetActive(false); }
    void Restore() { gameObject().SetActive(true); }
};

} // namespace Zumbrat
