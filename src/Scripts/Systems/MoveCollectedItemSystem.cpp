/*
 * Execute advances the moving slots of each collector and passes a slot to CancelPickup once its
 * timer reaches its duration. CancelPickup is the normal end of a pull-in, not an abort: it gives
 * the feedback, stores the prop, frees the slot and reports the experience. The two services are
 * looked up once on joining the engine, and the steps that need a missing one are left out.
 */
#include "Scripts/Systems/MoveCollectedItemSystem.h"

#include "Scripts/Components/Feedback/HapticModule.h"
#include "Scripts/StaticData/HapticKind.h"
#include "Scripts/Systems/LevelProvider.h"
#include "Scripts/Systems/ProgressService.h"
#include "Scripts/Systems/Services.h"

#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Core/Time.h"
#include "Platform/Math/Mathf.h"
#include "Platform/Scene/GameObject.h"

namespace Zumbrat {

void MoveCollectedItemSystem::AddedToEngine() {
    _nodes = Hivekit::Core::KivEngine::GetNodes<CollectNode>();
    if (const auto services = Hivekit::Core::KivEngine::Get<Services>()) {
        _progressService = services->Get<ProgressService>();
        _levelProvider = services->Get<LevelProvider>();
    }
}

void MoveCollectedItemSystem::RemovedFromEngine() {
    _nodes.reset();
    _progressService.reset();
    _levelProvider.reset();
}

void MoveCollectedItemSystem::Execute() {
    if (!_nodes) return;
    const float deltaTime = Platform::Time::deltaTime();
    for (std::int32_t i = 0; i < _nodes->Count(); ++i) {
        // The shared pointer keeps the node alive while CancelPickup calls into other objects.
        const std::shared_ptr<CollectNode> node = _nodes->At(i);
        PickItemCollector* collector = node->PickItemCollector.Get();
        if (!collector) continue;
        for (const auto& slot : collector->Collectors()) {
            if (!slot->Moving) continue;
            const Platform::Ref<Pickable>& prop = slot->Target;
            if (prop) {
                // A zero-length pull-in ends at once instead of dividing by zero.
                const float u = slot->Duration > 0.0f ? slot->Timer / slot->Duration : 1.0f;
                const float lift = collector->PickupCurve.Evaluate(u);
                const float t = Platform::Mathf::Clamp01(u);
                Platform::Transform& item = prop->transform();
                const Platform::Vector3 p = item.localPosition();
                const Platform::Vector3 q =
                    slot->Collector ? slot->Collector->transform().localPosition() : Platform::Vector3(0.0f);
                // The blend starts from the current position, not from where the pull-in began, so
                // the shares compound: t of 0.1, 0.2 and 0.3 leave 0.9, 0.72 and 0.504 of the way,
                // lift aside. The lift is likewise added on top of earlier lifts.
                item.setLocalPosition(p + t * (q - p) + Platform::Vector3(0.0f, lift, 0.0f));
            }
            // The timer runs even when the slot has no prop, so such a slot still ends and is
            // freed.
            slot->Timer += deltaTime;
            if (slot->Duration <= slot->Timer) CancelPickup(*slot);
        }
    }
}

void MoveCollectedItemSystem::CancelPickup(CollectorData& aSlot) {
    const Platform::Ref<Player> player = _levelProvider ? _levelProvider->Player() : Platform::Ref<Player>{};
    HapticModule::PlayPreset(HapticPreset::LightImpact);
    if (player && player->InstantSoundEat) player->InstantSoundEat->PlayAtWaitCancel(0);
    if (aSlot.Collector) aSlot.Collector->OnReset();

    // A copy of the reference, because the prop is still needed for the report after other objects
    // have been called.
    const Platform::Ref<Pickable> prop = aSlot.Target;
    if (prop) {
        prop->gameObject().SetActive(false);
        const Platform::Ref<BossStage> stage = _levelProvider ? _levelProvider->BossStage() : Platform::Ref<BossStage>{};
        if (stage && stage->PickablesParent) {
            Platform::Transform& item = prop->transform();
            item.SetParent(stage->PickablesParent, false);
            // Set outright after the change of parent, so the prop rests at the parent's origin at
            // unit scale wherever the pull-in left it.
            item.setLocalPosition(Platform::Vector3(0.0f));
            item.setLocalScale(Platform::Vector3(1.0f));
        } else {
            // Eaten all the same; it just waits where it is.
            A::Warning("The level has no boss stage to keep the eaten prop `" + prop->gameObject().name() + "`",
                       "[MoveCollectedItemSystem]");
        }
        prop->SetOutLineVisible(false);
        if (_levelProvider) _levelProvider->AddItem(prop);
    }
    // The flags are cleared before OnCollect runs, so its listeners find the slot no longer moving
    // or busy, though Target is still set.
    aSlot.Moving = false;
    aSlot.Busy = false;
    aSlot.IsCollectProcess = false;
    // Experience 10 with an ExpMultipli of 1.5 reports 15; without a player the factor is 1.
    if (prop && _progressService && _progressService->OnCollect)
        _progressService->OnCollect(prop->Experience * (player ? player->ExpMultipli : 1.0f));
    aSlot.Target = {};
    if (aSlot.Collector && aSlot.Collector->Curve && aSlot.Collector->Curve->Line())
        aSlot.Collector->Curve->Line()->setEnabled(false);
    if (player && player->ModelScaler) player->ModelScaler->Animate();
}

} // namespace Zumbrat
