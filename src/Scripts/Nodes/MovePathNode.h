#pragma once
// MovePathNode: a path that movers travel.
// An entity joins its node list when it carries every component below.
#include "Scripts/Components/Path/MovePath.h"

#include "Libraries/Hivekit/Core/KivNode.h"
#include "Libraries/Hivekit/Core/KivNodeProperties.h"
#include "Platform/Core/Ref.h"

namespace FenwoldGames {

class MovePathNode : public Hivekit::Core::KivNode<> {
public:
    Platform::Ref<Zumbrat::MovePath> MovePath;

    static constexpr auto Properties() {
        return Hivekit::Core::KivNodeProperties<Hivekit::Core::KivNode<>>(&MovePathNode::MovePath);
    }
};

} // namespace FenwoldGames
