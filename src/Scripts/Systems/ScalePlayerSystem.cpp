/*
 * Turns the growth requests flagged on scale components into a higher size level and a new target
 * scale. A request takes one of two paths: a smooth growth of one level with its effects and
 * milestones, or a fast growth of several levels during which the props' bodies are frozen. Both
 * end by reapplying the edible layers for the new size. The frozen bodies' settings wait in a
 * shared hold until a delayed call puts them back.
 */
#include "Scripts/Systems/ScalePlayerSystem.h"

#include "Scripts/Components/Boss/Boss.h"
#include "Scripts/Components/Feedback/HapticModule.h"
#include "Scripts/Helpers/EdibleLayers.h"
#include "Scripts/StaticData/HapticKind.h"
#include "Scripts/Systems/LevelProvider.h"
#include "Scripts/Systems/Services.h"

#include "Libraries/FenwoldGames/Stats/StatsWrapper.h"
#include "Libraries/Hivekit/Core/KivDelayed.h"
#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Zumbrat {
namespace {
// I x (1 + r)^L in float.
float GrowthScale(float aBase, float aRate, int aLevel) {
    // Computed from the base each time rather than from the current scale, so rounding does not
    // build up over growths. A base of 1 with a rate of -0.15 at level 2 gives 0.85 x 0.85 =
    // 0.7225.
    return aBase * std::pow(1.0f + aRate, static_cast<float>(aLevel));
}
} // namespace

// The system is the hold's lasting owner and delayed calls keep only a weak pointer, so a call
// that fires after destruction finds it expired and leaves the system alone.
ScalePlayerSystem::ScalePlayerSystem() : _hold(std::make_shared<Hold>()) {}

void ScalePlayerSystem::AddedToEngine() {
    _pickables = Hivekit::Core::KivEngine::GetNodes<PickableNode>();
    _scaleNodes = Hivekit::Core::KivEngine::GetNodes<ScaleNode>();
    _movers = Hivekit::Core::KivEngine::GetNodes<MoveByPathNode>();
    if (const auto services = Hivekit::Core::KivEngine::Get<Services>()) _levelProvider = services->Get<LevelProvider>();
}

void ScalePlayerSystem::RemovedFromEngine() {
    _pickables.reset();
    _scaleNodes.reset();
    _movers.reset();
    _levelProvider.reset();
}

void ScalePlayerSystem::Execute() {
    if (!_scaleNodes) return;
    for (std::int32_t i = 0; i < _scaleNodes->Count(); ++i) {
        // The shared pointer keeps the node alive even if something called during the growth
        // removes it from the list.
        const std::shared_ptr<ScaleNode> node = _scaleNodes->At(i);
        ScaleComponent* scale = node->ScaleComponent.Get();
        if (!scale || !scale->Scale) continue;
        // Cleared before the growth runs, so a request made in the course of it stays set for a
        // later pass.
        scale->Scale = false;
        if (scale->ScaleFast) {
            ScalePlayer(*node, scale->ScaleToLevel);
        } else {
            if (scale->ScaleEffect) scale->ScaleEffect->Play();
            HapticModule::PlayPreset(HapticPreset::MediumImpact);
            ScalePlayerSmoothly(*node);
        }
        // Must follow the growth, because LastSize has only now reached its new value.
        if (node->PickItemCollector) RefreshLayers(node->PickItemCollector->LastSize);
    }
}

void ScalePlayerSystem::RefreshLayers(int aSizeLevel) const {
    if (_pickables) EdibleLayers::Apply(*_pickables, aSizeLevel);
}

void ScalePlayerSystem::ScalePlayerSmoothly(ScaleNode& aNode) {
    PickItemCollector* collector = aNode.PickItemCollector.Get();
    ScaleComponent* scale = aNode.ScaleComponent.Get();
    if (!collector || !scale) return;
    // Raised first: the callback, the scale and the milestones below all work with the new level.
    collector->LastSize += 1;
    const int level = collector->LastSize;
    StatsWrapper::Track(TrackId::BlobrinUpgrade, "level", level);
    if (_levelProvider && _levelProvider->OnPlayerScaled) _levelProvider->OnPlayerScaled(level);
    // Every second level adds a collector: reaching 4 does, reaching 5 does not.
    if (level % 2 == 0) collector->AddCollector();
    ScaleAroundPointJobSystem* job = scale->ScaleAroundPointJobSystem.Get();
    if (job) {
        const float s = GrowthScale(job->InitialScale.x, scale->ReductionPercentagePerLevel, level);
        job->NewScale = Platform::Vector3(s);
        job->ScaleSmoothly();
    }
    if (aNode.GradeComponent) aNode.GradeComponent->Upgrade(level, _levelProvider.get());
    const Platform::Ref<Player> player = _levelProvider ? _levelProvider->Player() : Platform::Ref<Player>{};
    if (player && player->InstantSoundUpgrade) player->InstantSoundUpgrade->PlayAt(0);
    // The growth to 10 has already taken its target from the old rate; the rate set here applies
    // from the next growth on. LastSize rises by one per call, so the equality is met once on the
    // way up.
    if (level == 10) {
        if (job) job->InitScale();
        scale->ReductionPercentagePerLevel = -0.15f;
        const Platform::Ref<BossStage> stage = _levelProvider ? _levelProvider->BossStage() : Platform::Ref<BossStage>{};
        if (stage) {
            if (const Platform::Ref<Boss> boss = stage->gameObject().GetComponentInChildren<Boss>(true)) boss->BossPanick();
        }
    }
    if (level == 13 && _movers) {
        for (std::int32_t i = 0; i < _movers->Count(); ++i)
            if (const auto& mover = (*_movers)[i].MoverByPath) mover->Panick();
    }
}

void ScalePlayerSystem::ScalePlayer(ScaleNode& aNode, int aLevel) {
    PickItemCollector* collector = aNode.PickItemCollector.Get();
    ScaleComponent* scale = aNode.ScaleComponent.Get();
    if (!collector || !scale) return;
    // The props are frozen before the scale starts to change and stay so until the delayed release
    // below.
    SetKinematic(true);
    ScaleAroundPointJobSystem* job = scale->ScaleAroundPointJobSystem.Get();
    // A request below level 1 leaves LastSize alone and sends the job to a scale of 1.
    float s = 1.0f;
    if (aLevel >= 1) {
        const int levels = std::min(aLevel, kMaxFastLevels);
        if (levels < aLevel)
            A::Warning("A fast growth of " + std::to_string(aLevel) + " levels is held to " +
                           std::to_string(kMaxFastLevels),
                       "[ScalePlayerSystem]");
        // Raised one level at a time so that the grade component sees each level in between: from
        // 3 with two levels it gets 4, then 5.
        for (int i = 0; i < levels; ++i) {
            collector->LastSize += 1;
            if (aNode.GradeComponent) aNode.GradeComponent->Upgrade(collector->LastSize, nullptr);
        }
        // The exponent is the total size level reached, not the number of levels added: from 3
        // with two levels it is 5.
        s = GrowthScale(job ? job->InitialScale.x : 1.0f, scale->ReductionPercentagePerLevel, collector->LastSize);
    }
    if (job) {
        job->NewScale = Platform::Vector3(s);
        job->ScaleSmoothly();
    }
    const std::weak_ptr<Hold> hold = _hold;
    Hivekit::Core::KivDelayed::Call(kReleaseDelay, [this, hold] {
        // The system is alive exactly while its hold is.
        if (hold.lock()) SetKinematic(false);
    });
}

void ScalePlayerSystem::SetKinematic(bool aValue) {
    if (aValue) {
        if (!_pickables) return;
        for (std::int32_t i = 0; i < _pickables->Count(); ++i) {
            const Platform::Ref<Pickable>& prop = (*_pickables)[i].Pickable;
            if (!prop || !prop->Rigidbody) continue;
            Platform::Rigidbody& body = *prop->Rigidbody;
            // A prop held by an earlier fast growth keeps its first record: that is its own.
            const bool held = std::any_of(_hold->bodies.begin(), _hold->bodies.end(),
                                          [&](const HeldBody& aHeld) { return aHeld.body.Get() == &body; });
            // The settings are read here, before the lines below overwrite them, as the release
            // has no other source for them.
            if (!held) _hold->bodies.push_back({prop->Rigidbody, prop, body.isKinematic(), body.useGravity(), body.drag()});
            body.setVelocity(Platform::Vector3(0.0f));
            body.setDrag(50.0f);
            body.setUseGravity(false);
            body.setIsKinematic(true);
        }
        return;
    }
    // Goes by the records rather than the node list, so a prop that has left the list, or a list
    // already reset, does not stop the release.
    for (const HeldBody& held : _hold->bodies) {
        // A prop that became busy during the freeze is passed over, leaving its body as it is now.
        if (!held.body || !held.prop || held.prop->IsBusy) continue;
        held.body->setVelocity(Platform::Vector3(0.0f));
        held.body->setDrag(held.drag);
        held.body->setUseGravity(held.useGravity);
        held.body->setIsKinematic(held.isKinematic);
    }
    // Skipped records go too, so the next fast growth records each body's settings afresh.
    _hold->bodies.clear();
}

} // namespace Zumbrat
