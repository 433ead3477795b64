#pragma once
// LevelProvider: after every level load it caches the level's creature, boss arena and level
// settings, and it keeps the stack of props the creature has swallowed for the boss fight.
//
// The cached references are handles: from the unload of their level until the next load they
// read as none (their objects are destroyed), and a level without one of them leaves the
// previous handle in place, which then reads as none too.
#include "Scripts/Components/Boss/BossStage.h"
#include "Scripts/Components/Common/LevelComponent.h"
#include "Scripts/Components/PickItems/Pickable.h"
#include "Scripts/Components/Player/Player.h"
#include "Scripts/Core/LevelManager.h"
#include "Scripts/Nodes/BossStageNode.h"
#include "Scripts/Nodes/LevelNode.h"
#include "Scripts/Nodes/PLayerNode.h"

#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"
#include "Libraries/Hivekit/Core/KivNodeList.h"
#include "Libraries/Hivekit/Inject/InjectAttribute.h"
#include "Platform/Core/Ref.h"
#include "Platform/Events/Event.h"

#include <memory>
#include <tuple>
#include <vector>

namespace Zumbrat {

class LevelProvider final : public Hivekit::Core::ISystem {
public:
    // Raised by growth after each one-level growth, with the new size level.
    Platform::Event<int> OnPlayerScaled;

    LevelProvider() = default;
    ~LevelProvider() override;
    LevelProvider(const LevelProvider&) = delete;
    LevelProvider& operator=(const LevelProvider&) = delete;

    // Injects itself, takes the creature, boss-stage and level node lists and subscribes
    // UpdateReferences to the level manager's "level is ready" event.
    void AddedToEngine() override;
    // Unsubscribes and drops the level manager.
    void RemovedFromEngine() override;

    // Empties the item stack and caches the last node of each list; an empty list keeps the
    // previous reference.
    void UpdateReferences();

    // Pushes a swallowed prop.
    void AddItem(const Platform::Ref<Zumbrat::Pickable>& aItem);
    // Pops the prop swallowed last; none (and ItemsLeft unchanged) when the stack is empty.
    Platform::Ref<Zumbrat::Pickable> GetItem();
    // Swallowed props not yet taken back out.
    int ItemsLeft() const { return _itemsLeft; }

    const Platform::Ref<Zumbrat::Player>& Player() const { return _player; }
    const Platform::Ref<Zumbrat::BossStage>& BossStage() const { return _bossStage; }
    const Platform::Ref<Zumbrat::LevelComponent>& LevelComponent() const { return _levelComponent; }

    const Platform::Ref<Zumbrat::LevelManager>& LevelManager() const { return _levelManager; }
    void SetLevelManager(Platform::Ref<Zumbrat::LevelManager> aLevelManager) {
        _levelManager = std::move(aLevelManager);
    }
    static constexpr auto kInject = std::tuple{Hivekit::Inject::InjectProperty(&LevelProvider::SetLevelManager)};

private:
    void Unsubscribe();

    Platform::Ref<Zumbrat::LevelManager> _levelManager;
    // The manager the handler was added to, so it is taken off that one even after a new
    // manager was injected.
    Platform::Ref<Zumbrat::LevelManager> _subscribedTo;
    std::shared_ptr<Hivekit::Core::KivNodeList<PLayerNode>> _playerNodes;
    std::shared_ptr<Hivekit::Core::KivNodeList<BossStageNode>> _bossStageNodes;
    std::shared_ptr<Hivekit::Core::KivNodeList<LevelNode>> _levelNodes;
    std::vector<Platform::Ref<Zumbrat::Pickable>> _items;
    Platform::Ref<Zumbrat::Player> _player;
    Platform::Ref<Zumbrat::BossStage> _bossStage;
    Platform::Ref<Zumbrat::LevelComponent> _levelComponent;
    int _itemsLeft = 0;
};

} // namespace Zumbrat
