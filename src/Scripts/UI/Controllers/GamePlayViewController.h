#pragma once
// The gameplay HUD's controller. It hides the HUD after every level load. Until the HUD exists
// a driver raises the shoot press and the time-up choices through Shoot, NoThanksClicked and
// RewardTimeAdded.
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"
#include "Libraries/Hivekit/Inject/InjectAttribute.h"
#include "Platform/Core/Ref.h"
#include "Platform/Events/Event.h"
#include "Scripts/UI/Controllers/IController.h"

#include <tuple>

namespace Zumbrat {

class LevelManager;

class GamePlayViewController final : public IController, public Hivekit::Core::ISystem {
public:
    Platform::Event<> OnShootEvent;
    Platform::Event<> OnNoThanksClicked;
    Platform::Event<> OnRewardTimeAdded;

    Platform::Ref<Zumbrat::LevelManager> LevelManager_;
    static constexpr auto kInject = std::tuple{Hivekit::Inject::InjectField(&GamePlayViewController::LevelManager_)};

    // Injects, then subscribes Hide to the level manager's EventFinishLoading.
    void AddedToEngine() override;
    void RemovedFromEngine() override;

    void Show() override { _visible = true; }
    void Hide() override { _visible = false; }

    void Shoot() { OnShootEvent(); }
    void NoThanksClicked() { OnNoThanksClicked(); }
    void RewardTimeAdded() { OnRewardTimeAdded(); }

    // Activates or deactivates the move hint (the movement system shows it after idle play).
    void ShowMoveTutor(bool aVisible) { _moveTutorVisible = aVisible; }

    bool IsVisible() const { return _visible; }
    bool IsMoveTutorVisible() const { return _moveTutorVisible; }

private:
    bool _visible = false;
    bool _moveTutorVisible = false;
};

} // namespace Zumbrat
