#pragma once
// PathMoverNode: a prop moved along a path.
// An entity joins its node list when it carries every component below.
#include "Scripts/Components/Path/PathMover.h"

#include "Libraries/Hivekit/Core/KivNode.h"
#include "Libraries/Hivekit/Core/KivNodeProperties.h"
#include "Platform/Core/Ref.h"

namespace Zumbrat {

class PathMoverNode : public Hivekit::Core::KivNode<> {
public:
    Platform::Ref<Zumbrat::PathMover> PathMover;

    static constexpr auto Properties() {
        return Hivekit::Core::KivNodeProperties<Hivekit::Core::KivNode<>>(&PathMoverNode::PathMover);
    }
};

} // namespace Zumbrat
