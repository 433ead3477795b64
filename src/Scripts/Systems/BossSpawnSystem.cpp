/*
 * Polls the stages each step and turns a raised SpawnBoss flag into one entrance of the boss,
 * whose growth is left to a tween that runs on after Execute returns.
 */
#include "Scripts/Systems/BossSpawnSystem.h"

#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Platform/Tween/TransformTweens.h"

namespace Zumbrat {

void BossSpawnSystem::AddedToEngine() { _nodes = Hivekit::Core::KivEngine::GetNodes<BossStageNode>(); }

void BossSpawnSystem::RemovedFromEngine() { _nodes.reset(); }

void BossSpawnSystem::Execute() {
    if (!_nodes) return;
    for (std::int32_t i = 0; i < _nodes->Count(); ++i) {
        const std::shared_ptr<BossStageNode> node = _nodes->At(i);
        const Platform::Ref<BossStage> stage = node->BossStage;
        if (!stage || !stage->SpawnBoss) continue;
        // Cleared before the boss is looked up, so a request is used up once: a stage with no boss
        // still gets Started and is not tried again.
        stage->SpawnBoss = false;
        stage->Started = true;
        const Platform::Ref<Boss> boss = stage->Boss;
        if (!boss) continue;
        boss->KillPanic();
        if (boss->BossAnimator) boss->BossAnimator->SetIdleState();
        Platform::Transform& t = boss->transform();
        t.SetParent(&stage->transform(), true);
        // Without a start point the boss grows to scale 1 on each axis.
        Platform::Vector3 scale(1.0f);
        if (const Platform::Ref<Platform::Transform> start = stage->BossStartPoint) {
            t.SetPositionAndRotation(start->position(), start->rotation());
            scale = start->localScale();
        }
        t.setLocalScale(Platform::Vector3(0.0f));
        Platform::TweenScale(t, scale, GrowDuration).SetLink(boss);
    }
}

} // namespace Zumbrat
