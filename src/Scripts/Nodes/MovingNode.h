#pragma once
// MovingNode: an entity that walks by its input.
// An entity joins its node list when it carries every component below.
#include "Scripts/Components/Player/InputData.h"
#include "Scripts/Components/Player/MovingComponent.h"

#include "Libraries/Hivekit/Core/KivNode.h"
#include "Libraries/Hivekit/Core/KivNodeProperties.h"
#include "Platform/Core/Ref.h"

namespace Zumbrat {

class MovingNode : public Hivekit::Core::KivNode<> {
public:
    Platform::Ref<Zumbrat::MovingComponent> MovingComponent;
    Platform::Ref<Zumbrat::InputData> InputData;

    static constexpr auto Properties() {
        return Hivekit::Core::KivNodeProperties<Hivekit::Core::KivNode<>>(&MovingNode::MovingComponent,
                                                                          &MovingNode::InputData);
    }
};

} // namespace Zumbrat
