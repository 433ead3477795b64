/*
 * Gathers handles to five components of one entity, and passes pointers to those members to
 * Hivekit as the node's component list.
 */
#pragma once
// ScaleNode: a creature that grows.
// An entity joins its node list when it carries every component below.
#include "Scripts/Components/PickItems/PickItemCollector.h"
#include "Scripts/Components/Player/FootsController.h"
#include "Scripts/Components/Player/GradeComponent.h"
#include "Scripts/Components/Player/MovingComponent.h"
#include "Scripts/Components/Player/ScaleComponent.h"

#include "Libraries/Hivekit/Core/KivNode.h"
#include "Libraries/Hivekit/Core/KivNodeProperties.h"
#include "Platform/Core/Ref.h"

namespace Zumbrat {

class ScaleNode : public Hivekit::Core::KivNode<> {
public:
    // These members bear the names of their types and hide them inside the class, so the types are
    // written with Zumbrat:: in front.
    Platform::Ref<Zumbrat::ScaleComponent> ScaleComponent;
    Platform::Ref<Zumbrat::PickItemCollector> PickItemCollector;
    Platform::Ref<Zumbrat::MovingComponent> MovingComponent;
    Platform::Ref<Zumbrat::FootsController> FootsController;
    Platform::Ref<Zumbrat::GradeComponent> GradeComponent;

    // A new component needs both a member above and its pointer here, because the engine cannot
    // discover members by itself.
    static constexpr auto Properties() {
        return Hivekit::Core::KivNodeProperties<Hivekit::Core::KivNode<>>(
            &ScaleNode::ScaleComponent, &ScaleNode::PickItemCollector, &ScaleNode::MovingComponent,
            &ScaleNode::FootsController, &ScaleNode::GradeComponent);
    }
};

} // namespace Zumbrat
