#pragma once
// InitLevelSystem: once per tap-to-play, gives every prop the experience of its size from the
// level's experience table (the last matching row wins; a size without a row keeps the prop's
// own value).
#include "Scripts/Nodes/LevelNode.h"
#include "Scripts/Nodes/PickableNode.h"

#include "Libraries/Hivekit/Core/Interfaces/IExecuteSystem.h"
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"
#include "Libraries/Hivekit/Core/KivNodeList.h"

#include <memory>

namespace Zumbrat {

class LobbyViewController;

class InitLevelSystem final : public Hivekit::Core::ISystem, public Hivekit::Core::IExecuteSystem {
public:
    InitLevelSystem() = default;
    ~InitLevelSystem() override;
    InitLevelSystem(const InitLevelSystem&) = delete;
    InitLevelSystem& operator=(const InitLevelSystem&) = delete;

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;

    void StartInit() { _initialize = true; }

private:
    std::shared_ptr<Hivekit::Core::KivNodeList<LevelNode>> _levels;
    std::shared_ptr<Hivekit::Core::KivNodeList<PickableNode>> _pickables;
    std::shared_ptr<LobbyViewController> _lobbyController;
    bool _initialize = false;
};

} // namespace Zumbrat
