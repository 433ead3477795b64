#pragma once
// GroundImage: a mark lying flat on the ground under the creature (the pick zone's circle or
// cone). Its size is the rectangle's size in world units: the object's local x and z scale, so
// a child quad of unit size draws it.
#include "Platform/Math/Vector.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"

#include <glm/vec2.hpp>

namespace Zumbrat {

class GroundImage : public Platform::Behaviour {
public:
    glm::vec2 sizeDelta() const {
        const Platform::Vector3& scale = transform().localScale();
        return {scale.x, scale.z};
    }
    void setSizeDelta(const glm::vec2& aSize) {
        const Platform::Vector3& scale = transform().localScale();
        transform().setLocalScale({aSize.x, scale.y, aSize.y});
    }
    void SetActive(bool aActive) { gameObject().SetActive(aActive); }
};

} // namespace Zumbrat
