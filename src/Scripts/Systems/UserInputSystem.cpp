/*
 * Feeds the touch stick's state to the input nodes each frame, behind a gate that lobby and
 * level-time events open and close. Start and Stop flip _started, and Execute copies nothing while
 * it is false. The node list, the stick and the event sources are fetched once, on joining the
 * engine, and a missing one is tolerated.
 */
#include "Scripts/Systems/UserInputSystem.h"

#include "Scripts/Systems/LevelTimeService.h"
#include "Scripts/Systems/Menu.h"
#include "Scripts/Systems/Services.h"
#include "Scripts/UI/Controllers/LobbyViewController.h"
#include "Scripts/UI/Controllers/TouchStickController.h"

#include "Libraries/Hivekit/Core/KivEngine.h"

namespace Zumbrat {

UserInputSystem::~UserInputSystem() {
    // The events hold this system by pointer; never leave it behind in them.
    Unsubscribe();
}

void UserInputSystem::AddedToEngine() {
    _nodes = Hivekit::Core::KivEngine::GetNodes<UserInputNode>();
    if (const auto menu = Hivekit::Core::KivEngine::Get<Menu>()) {
        _touchStick = menu->Get<TouchStickController>();
        _controller = menu->Get<LobbyViewController>();
    }
    if (const auto services = Hivekit::Core::KivEngine::Get<Services>())
        _levelTimeService = services->Get<LevelTimeService>();

    if (_controller) _controller->OnTapToStartClicked.Add(this, &UserInputSystem::Start);
    if (_levelTimeService) {
        _levelTimeService->OnTimeComplete.Add(this, &UserInputSystem::Stop);
        _levelTimeService->OnBonusTimeAdded.Add(this, &UserInputSystem::Start);
    }
}

void UserInputSystem::RemovedFromEngine() {
    _nodes.reset();
    // The lobby and time service references are kept, so the destructor's later call still reaches
    // the same objects.
    Unsubscribe();
}

void UserInputSystem::Unsubscribe() {
    if (_controller) _controller->OnTapToStartClicked.Remove(this, &UserInputSystem::Start);
    if (_levelTimeService) {
        _levelTimeService->OnTimeComplete.Remove(this, &UserInputSystem::Stop);
        _levelTimeService->OnBonusTimeAdded.Remove(this, &UserInputSystem::Start);
    }
}

// Writes no input itself; nodes receive the stick's state at the next Execute.
void UserInputSystem::Start() { _started = true; }

void UserInputSystem::Stop() {
    // Once the gate is shut Execute no longer overwrites the nodes, so a direction held at that
    // moment, say (0, 1), would stay in them if it were not cleared below.
    _started = false;
    if (!_nodes) return;
    const std::int32_t count = _nodes->Count();
    for (std::int32_t index = count - 1; index >= 0; --index) {
        // The count is read again on every pass, so an index beyond a list that has shrunk is
        // skipped.
        if (index >= _nodes->Count()) continue;
        const auto& input = (*_nodes)[index].InputData;
        if (!input) continue;
        input->IsTouched = false;
        input->Direction = Platform::Vector2(0.0f, 0.0f);
    }
}

void UserInputSystem::Execute() {
    if (!_started || !_nodes || !_touchStick) return;
    // Read once: every node gets the same frame's input.
    const Platform::Vector2 direction = _touchStick->Direction();
    const bool touched = _touchStick->IsTouched();
    const std::int32_t count = _nodes->Count();
    for (std::int32_t index = count - 1; index >= 0; --index) {
        if (index >= _nodes->Count()) continue;
        const auto& input = (*_nodes)[index].InputData;
        // A node without input data is passed over and the rest still get theirs.
        if (!input) continue;
        input->Direction = direction;
        input->IsTouched = touched;
    }
}

} // namespace Zumbrat
