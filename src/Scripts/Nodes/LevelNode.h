#pragma once
// LevelNode: the level's settings.
// An entity joins its node list when it carries every component below.
#include "Scripts/Components/Common/LevelComponent.h"

#include "Libraries/Hivekit/Core/KivNode.h"
#include "Libraries/Hivekit/Core/KivNodeProperties.h"
#include "Platform/Core/Ref.h"

namespace Zumbrat {

class LevelNode : public Hivekit::Core::KivNode<> {
public:
    Platform::Ref<Zumbrat::LevelComponent> LevelComponent;

    static constexpr auto Properties() {
        return Hivekit::Core::KivNodeProperties<Hivekit::Core::KivNode<>>(&LevelNode::LevelComponent);
    }
};

} // namespace Zumbrat
