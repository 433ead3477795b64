#pragma once
// GroundImage: a mark lying flat on the ground under the creature (the pick zone's circle or
// cone). The mark is a world-space canvas turned flat, with an image of the zone's ring: its
// size is the RectTransform's sizeDelta, in world units.
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/RectTransform.h"

#include <glm/vec2.hpp>

namespace Zumbrat {

class GroundImage : public Platform::Behaviour {
public:
    glm::vec2 sizeDelta() const {
        const auto rect = GetComponent<Platform::UI::RectTransform>();
        return rect ? rect->sizeDelta() : glm::vec2(0.0f);
    }
    void setSizeDelta(const glm::vec2& aSize) {
        if (const auto rect = GetComponent<Platform::UI::RectTransform>()) rect->setSizeDelta(aSize);
    }
    void SetActive(bool aActive) { gameObject().SetActive(aActive); }
};

} // namespace Zumbrat
