#pragma once
// BossStageNode: the level's boss arena.
// An entity joins its node list when it carries every component below.
#include "Scripts/Components/Boss/BossStage.h"

#include "Libraries/Hivekit/Core/KivNode.h"
#include "Libraries/Hivekit/Core/KivNodeProperties.h"
#include "Platform/Core/Ref.h"

namespace Zumbrat {

class BossStageNode : public Hivekit::Core::KivNode<> {
public:
    Platform::Ref<Zumbrat::BossStage> BossStage;

    static constexpr auto Properties() {
        return Hivekit::Core::KivNodeProperties<Hivekit::Core::KivNode<>>(&BossStageNode::BossStage);
    }
};

} // namespace Zumbrat
