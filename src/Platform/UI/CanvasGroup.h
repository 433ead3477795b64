#pragma once
// CanvasGroup: settings for a whole subtree. alpha multiplies the colour alpha of every graphic
// below (groups nested multiply; tweenable); interactable false makes the buttons below refuse
// clicks; blocksRaycasts false lets pointers pass through the subtree. A disabled group has no
// effect. ignoreParentGroups stops the walk up at this group.
#include "Platform/Scene/Behaviour.h"
#include "Platform/Serialization/Field.h"

#include <tuple>

namespace Platform::UI {

class CanvasGroup : public Behaviour {
public:
    static constexpr Family kFamily = Family::CanvasGroup;
    CanvasGroup() { SetFamily(kFamily); }

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static constexpr auto kFields = std::tuple{
        Field{"alpha", &CanvasGroup::alpha},
        Field{"interactable", &CanvasGroup::interactable},
        Field{"blocksRaycasts", &CanvasGroup::blocksRaycasts},
        Field{"ignoreParentGroups", &CanvasGroup::ignoreParentGroups},
    };

    // Walks up from aObject (itself included) over enabled groups.
    static float AlphaOf(const GameObject& aObject);
    static bool InteractableAt(const GameObject& aObject);
    static bool BlocksRaycastsAt(const GameObject& aObject);
};

} // namespace Platform::UI
