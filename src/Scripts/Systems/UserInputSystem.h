#pragma once
// UserInputSystem: copies the touch stick's direction and touch flag into every input-taking
// entity while play runs. Input starts at tap-to-play and again when bonus time is granted;
// it stops when the level time runs out, and stopping zeroes the stored input at once.
#include "Scripts/Nodes/UserInputNode.h"

#include "Libraries/Hivekit/Core/Interfaces/IExecuteSystem.h"
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"
#include "Libraries/Hivekit/Core/KivNodeList.h"

#include <memory>

namespace Zumbrat {

class TouchStickController;
class LobbyViewController;
class LevelTimeService;

class UserInputSystem final : public Hivekit::Core::ISystem, public Hivekit::Core::IExecuteSystem {
public:
    UserInputSystem() = default;
    ~UserInputSystem() override;
    UserInputSystem(const UserInputSystem&) = delete;
    UserInputSystem& operator=(const UserInputSystem&) = delete;

    // Takes the node list and the stick, lobby and level-time objects, then subscribes Start to
    // tap-to-play, Stop to the end of the level time and Start to granted bonus time.
    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;

    void Start();
    // Clears the input of every node, last to first.
    void Stop();

    bool IsStarted() const { return _started; }

private:
    void Unsubscribe();

    bool _started = false;
    std::shared_ptr<Hivekit::Core::KivNodeList<UserInputNode>> _nodes;
    std::shared_ptr<TouchStickController> _touchStick;
    std::shared_ptr<LobbyViewController> _controller;
    std::shared_ptr<LevelTimeService> _levelTimeService;
};

} // namespace Zumbrat
