#pragma once
// CorrectInputDataSystem: after every level load, pushes every walking entity straight ahead
// (Direction.y = 1) for a short time, whether or not play has started. In the step where the
// push ends it writes Direction.y = 0 once and then leaves the input alone.
#include "Scripts/Core/LevelManager.h"
#include "Scripts/Nodes/MovingNode.h"
#include "Scripts/Nodes/UserInputNode.h"

#include "Libraries/Hivekit/Core/Interfaces/IExecuteSystem.h"
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"
#include "Libraries/Hivekit/Core/KivNodeList.h"
#include "Libraries/Hivekit/Inject/InjectAttribute.h"
#include "Platform/Core/Ref.h"

#include <memory>
#include <tuple>

namespace Zumbrat {

class CorrectInputDataSystem final : public Hivekit::Core::ISystem, public Hivekit::Core::IExecuteSystem {
public:

    CorrectInputDataSystem() = default;
    ~CorrectInputDataSystem() override;
    CorrectInputDataSystem(const CorrectInputDataSystem&) = delete;
    CorrectInputDataSystem& operator=(const CorrectInputDataSystem&) = delete;

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;

    // Starts the push (subscribed to the level manager's "level is ready" event).
    void MovePlayer();

    const Platform::Ref<Zumbrat::LevelManager>& LevelManager() const { return _levelManager; }
    void SetLevelManager(Platform::Ref<Zumbrat::LevelManager> aLevelManager) {
        _levelManager = std::move(aLevelManager);
    }
    static constexpr auto kInject =
        std::tuple{Hivekit::Inject::InjectProperty(&CorrectInputDataSystem::SetLevelManager)};

    bool IsMoving() const { return _move; }

private:
    void Unsubscribe();

    Platform::Ref<Zumbrat::LevelManager> _levelManager;
    Platform::Ref<Zumbrat::LevelManager> _subscribedTo;
    std::shared_ptr<Hivekit::Core::KivNodeList<MovingNode>> _movingNodes;
    std::shared_ptr<Hivekit::Core::KivNodeList<UserInputNode>> _userInputNodes;
    // Length of the push, seconds.
    float _time = 0.5f;
    // Seconds of push left.
    float _timer = 0.0f;
    bool _move = false;
    // What the push writes into Direction.y.
    float _direction = 1.0f;
};

} // namespace Zumbrat
