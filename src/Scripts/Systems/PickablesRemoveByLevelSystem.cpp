#include "Scripts/Systems/PickablesRemoveByLevelSystem.h"

#include "Scripts/Systems/LevelProvider.h"
#include "Scripts/Systems/Services.h"

#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Inject/KivInject.h"
#include "Platform/Scene/GameObject.h"

namespace Zumbrat {

void PickablesRemoveByLevelSystem::AddedToEngine() {
    Hivekit::Inject::KivInject::Inject(this);
    _nodes = Hivekit::Core::KivEngine::GetNodes<PickableNode>();
    if (const auto services = Hivekit::Core::KivEngine::Get<Services>()) _levelProvider = services->Get<LevelProvider>();
}

void PickablesRemoveByLevelSystem::RemovedFromEngine() {
    _nodes.reset();
    _levelProvider.reset();
}

void PickablesRemoveByLevelSystem::Execute() {
    if (!_nodes || !_levelProvider) return;
    const Platform::Ref<Player>& player = _levelProvider->Player();
    if (!player) return;
    for (std::int32_t i = 0; i < _nodes->Count(); ++i) {
        // Read anew for each node, as the size level is the creature's live value.
        const PickItemCollector* collector = player->PickItemCollector.Get();
        if (!collector) return;
        const int level = collector->LastSize;
        if (level > 9) return;
        const std::shared_ptr<PickableNode> node = _nodes->At(i);
        const Platform::Ref<Pickable>& prop = node->Pickable;
        if (!prop || prop->IsBusy || level - prop->Size <= 2) continue;
        Platform::Object::Destroy(prop->gameObject());
        Hivekit::Core::KivEngine::RemoveEntity(node->Entity);
    }
}

} // namespace Zumbrat
