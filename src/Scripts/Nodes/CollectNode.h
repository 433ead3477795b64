#pragma once
// CollectNode: a creature that collects props.
// An entity joins its node list when it carries every component below.
#include "Scripts/Components/PickItems/PickItemCollector.h"

#include "Libraries/Hivekit/Core/KivNode.h"
#include "Libraries/Hivekit/Core/KivNodeProperties.h"
#include "Platform/Core/Ref.h"

namespace Zumbrat {

class CollectNode : public Hivekit::Core::KivNode<> {
public:
    Platform::Ref<Zumbrat::PickItemCollector> PickItemCollector;

    static constexpr auto Properties() {
        return Hivekit::Core::KivNodeProperties<Hivekit::Core::KivNode<>>(&CollectNode::PickItemCollector);
    }
};

} // namespace Zumbrat
