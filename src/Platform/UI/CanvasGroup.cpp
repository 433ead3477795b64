/*
 * Works out the combined effect of the canvas groups on an object and its ancestors. The three
 * queries share one upward walk and differ only in how they fold the groups: alpha multiplies, the
 * two flags are and-ed. With no enabled group the result is 1 or true.
 */
#include "Platform/UI/CanvasGroup.h"

#include "Platform/Scene/GameObject.h"

namespace Platform::UI {
namespace {

// Calls aVisit for every enabled group from aObject upwards until one ignores its parents.
template <class F>
void ForGroupsAbove(const GameObject& aObject, F&& aVisit) {
    for (const GameObject* o = &aObject; o; o = o->ParentObject()) {
        bool stop = false;
        for (std::size_t i = 0; i < o->componentCount(); ++i) {
            auto* group = FamilyCast<CanvasGroup>(o->ComponentAt(i));
            if (!group || !group->enabled()) continue;
            aVisit(*group);
            // The group that ignores its parents still counts itself, as do others on the same
            // object, because the walk stops only after the object's components are done.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) return;
    }
}

} // namespace

float CanvasGroup::AlphaOf(const GameObject& aObject) {
    float alpha = 1.0f;
    // Groups of 0.5 and 0.5 on the way up give 0.25.
    ForGroupsAbove(aObject, [&](const CanvasGroup& aGroup) { alpha *= aGroup.alpha; });
    return alpha;
}

bool CanvasGroup::InteractableAt(const GameObject& aObject) {
    bool interactable = true;
    ForGroupsAbove(aObject, [&](const CanvasGroup& aGroup) { interactable = interactable && aGroup.interactable; });
    return interactable;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& aObject) {
    bool blocks = true;
    ForGroupsAbove(aObject, [&](const CanvasGroup& aGroup) { blocks = blocks && aGroup.blocksRaycasts; });
    return blocks;
}

} // namespace Platform::UI
