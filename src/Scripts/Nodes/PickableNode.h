#pragma once
// PickableNode: an edible prop.
// An entity joins its node list when it carries every component below.
#include "Scripts/Components/PickItems/Pickable.h"

#include "Libraries/Hivekit/Core/KivNode.h"
#include "Libraries/Hivekit/Core/KivNodeProperties.h"
#include "Platform/Core/Ref.h"

namespace Zumbrat {

class PickableNode : public Hivekit::Core::KivNode<> {
public:
    Platform::Ref<Zumbrat::Pickable> Pickable;

    static constexpr auto Properties() {
        return Hivekit::Core::KivNodeProperties<Hivekit::Core::KivNode<>>(&PickableNode::Pickable);
    }
};

} // namespace Zumbrat
