#pragma once
// PLayerNode: the level's creature.
// An entity joins its node list when it carries every component below.
#include "Scripts/Components/Player/Player.h"

#include "Libraries/Hivekit/Core/KivNode.h"
#include "Libraries/Hivekit/Core/KivNodeProperties.h"
#include "Platform/Core/Ref.h"

namespace Zumbrat {

class PLayerNode : public Hivekit::Core::KivNode<> {
public:
    Platform::Ref<Zumbrat::Player> Player;

    static constexpr auto Properties() {
        return Hivekit::Core::KivNodeProperties<Hivekit::Core::KivNode<>>(&PLayerNode::Player);
    }
};

} // namespace Zumbrat
