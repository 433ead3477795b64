#pragma once
// BossSpawnSystem: when the time-up jump has landed the creature (the stage's SpawnBoss), it
// stops the boss's panic run, sets it idle, places it under the stage at the start point's pose
// with scale 0 and grows it to the start point's scale in 1.55 s; then it sets Started, which
// the fight's auto-start waits for.
#include "Scripts/Nodes/BossStageNode.h"

#include "Libraries/Hivekit/Core/Interfaces/IExecuteSystem.h"
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"
#include "Libraries/Hivekit/Core/KivNodeList.h"

#include <memory>

namespace Zumbrat {

class BossSpawnSystem final : public Hivekit::Core::ISystem, public Hivekit::Core::IExecuteSystem {
public:
    static constexpr float GrowDuration = 1.55f;

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;

private:
    std::shared_ptr<Hivekit::Core::KivNodeList<BossStageNode>> _nodes;
};

} // namespace Zumbrat
