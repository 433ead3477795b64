#pragma once
// MoveByPathNode: a prop that runs along a chain of points.
// An entity joins its node list when it carries every component below.
#include "Scripts/Components/Path/MoverByPath.h"

#include "Libraries/Hivekit/Core/KivNode.h"
#include "Libraries/Hivekit/Core/KivNodeProperties.h"
#include "Platform/Core/Ref.h"

namespace Zumbrat {

class MoveByPathNode : public Hivekit::Core::KivNode<> {
public:
    Platform::Ref<Zumbrat::MoverByPath> MoverByPath;

    static constexpr auto Properties() {
        return Hivekit::Core::KivNodeProperties<Hivekit::Core::KivNode<>>(&MoveByPathNode::MoverByPath);
    }
};

} // namespace Zumbrat
