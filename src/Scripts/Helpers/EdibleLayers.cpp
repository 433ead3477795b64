/*
 * Sorts props onto two physics layers by comparing each prop's size with the given size level.
 */
#include "Scripts/Helpers/EdibleLayers.h"

#include "Platform/Physics/Physics.h"
#include "Platform/Scene/GameObject.h"

namespace Zumbrat {

void EdibleLayers::Apply(const Hivekit::Core::KivNodeList<PickableNode>& aProps, int aSizeLevel) {
    const int edible = Platform::Physics::NameToLayer("EdibleProps");
    const int blocking = Platform::Physics::NameToLayer("Props");
    // A negative index counts as a missing layer, and then no prop is moved at all.
    if (edible < 0 || blocking < 0) return;
    for (std::int32_t i = 0; i < aProps.Count(); ++i) {
        Pickable* prop = aProps[i].Pickable.Get();
        if (!prop) continue;
        // At size level 3 a prop of size 3 is still edible and one of size 4 blocks.
        const int layer = prop->Size <= aSizeLevel ? edible : blocking;
        Platform::GameObject& object = prop->gameObject();
        if (object.layer() != layer) object.setLayer(layer);
    }
}

} // namespace Zumbrat
