#include "Scripts/Systems/LevelProvider.h"

#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Inject/KivInject.h"

namespace Zumbrat {

LevelProvider::~LevelProvider() {
    // The manager's event holds this object by pointer; a provider that dies without being
    // removed from its scenario must not leave it behind.
    Unsubscribe();
}

void LevelProvider::AddedToEngine() {
    Hivekit::Inject::KivInject::Inject(this);
    _playerNodes = Hivekit::Core::KivEngine::GetNodes<PLayerNode>();
    _bossStageNodes = Hivekit::Core::KivEngine::GetNodes<BossStageNode>();
    _levelNodes = Hivekit::Core::KivEngine::GetNodes<LevelNode>();
    if (_levelManager) {
        _levelManager->EventFinishLoading.Add(this, &LevelProvider::UpdateReferences);
        _subscribedTo = _levelManager;
    }
}

void LevelProvider::RemovedFromEngine() {
    Unsubscribe();
    _levelManager.Reset();
}

void LevelProvider::Unsubscribe() {
    // The event lives in the manager's memory, which the handle keeps, destroyed or not.
    if (!_subscribedTo.IsEmpty()) _subscribedTo->EventFinishLoading.Remove(this, &LevelProvider::UpdateReferences);
    _subscribedTo.Reset();
}

void LevelProvider::UpdateReferences() {
    _items.clear();
    _itemsLeft = 0;
    if (_levelNodes && _levelNodes->Count() > 0) _levelComponent = _levelNodes->LastOrNull()->LevelComponent;
    if (_playerNodes && _playerNodes->Count() > 0) _player = _playerNodes->LastOrNull()->Player;
    if (_bossStageNodes && _bossStageNodes->Count() > 0) _bossStage = _bossStageNodes->LastOrNull()->BossStage;
}

void LevelProvider::AddItem(const Platform::Ref<Zumbrat::Pickable>& aItem) {
    _items.push_back(aItem);
    ++_itemsLeft;
}

Platform::Ref<Zumbrat::Pickable> LevelProvider::GetItem() {
    if (_items.empty()) return {};
    Platform::Ref<Zumbrat::Pickable> item = std::move(_items.back());
    _items.pop_back();
    --_itemsLeft;
    return item;
}

} // namespace Zumbrat
