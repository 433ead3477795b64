#pragma once
// The gameplay HUD's controller. It makes the HUD's view (hidden, its entity added to the
// engine) and hides it after every level load. Until the HUD's controls exist a driver raises the shoot press and the time-up choices through Shoot, NoThanksClicked and
// RewardTimeAdded, and the experience bar's setters only keep their last values (and count the
// popups) for whoever reads them.
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"
#include "Libraries/Hivekit/Inject/InjectAttribute.h"
#include "Platform/Core/Ref.h"
#include "Platform/Events/Event.h"
#include "Scripts/UI/Controllers/IController.h"

#include <tuple>

namespace Zumbrat {

class Game;
class GamePlayView;
class LevelManager;

class GamePlayViewController final : public IController, public Hivekit::Core::ISystem {
public:
    Platform::Event<> OnShootEvent;
    Platform::Event<> OnNoThanksClicked;
    Platform::Event<> OnRewardTimeAdded;

    static constexpr const char* kViewPath = "UI/GamePlayView/GamePlayView";

    Platform::Ref<Zumbrat::Game> Game_;
    Platform::Ref<Zumbrat::LevelManager> LevelManager_;
    static constexpr auto kInject = std::tuple{Hivekit::Inject::InjectField(&GamePlayViewController::Game_),
                                               Hivekit::Inject::InjectField(&GamePlayViewController::LevelManager_)};

    // Injects, makes the view and hides it, subscribes Hide to the level manager's
    // EventFinishLoading and adds the view's entity to the engine.
    void AddedToEngine() override;
    void RemovedFromEngine() override;

    void Show() override;
    void Hide() override;

    void Shoot() { OnShootEvent(); }
    void NoThanksClicked() { OnNoThanksClicked(); }
    void RewardTimeAdded() { OnRewardTimeAdded(); }

    // Activates or deactivates the move hint (the movement system shows it after idle play).
    void ShowMoveTutor(bool aVisible);

    // The shoot button: held from a press until its release or ResetShootHold. The boss fight
    // reads it every frame.
    bool ShootHold() const { return _shootHold; }
    void SetShootHold(bool aHeld) {
        if (aHeld && !_shootHold) Shoot();
        _shootHold = aHeld;
    }
    void ResetShootHold() { _shootHold = false; }

    // The boss fight's counters: items left to fire and the boss's health.
    void SetItemsCount(int aCount) { _itemsCount = aCount; }
    void SetBossHealth(int aHealth) {
        _bossHealth = aHealth;
        _bossHealthValue = aHealth;
    }
    void UpdateBossHealth(int aHealth) { _bossHealthValue = aHealth; }
    int ItemsCount() const { return _itemsCount; }
    int BossHealth() const { return _bossHealth; }
    int BossHealthValue() const { return _bossHealthValue; }

    bool IsVisible() const;
    bool IsMoveTutorVisible() const;
    const Platform::Ref<GamePlayView>& View() const { return _view; }

    // The experience bar and its gain popup.
    void SetMaxValue(float aValue) { _maxValue = aValue; }
    void SetCurrentValue(float aValue) { _currentValue = aValue; }
    void SetLevel(int aLevel) { _level = aLevel; }
    void ShowPopupText(float aValue) {
        _lastPopup = aValue;
        ++_popups;
    }
    float MaxValue() const { return _maxValue; }
    float CurrentValue() const { return _currentValue; }
    int Level() const { return _level; }
    float LastPopup() const { return _lastPopup; }
    int Popups() const { return _popups; }

private:
    Platform::Ref<GamePlayView> _view;
    bool _shootHold = false;
    int _itemsCount = 0;
    int _bossHealth = 0;
    int _bossHealthValue = 0;
    float _maxValue = 0.0f;
    float _currentValue = 0.0f;
    int _level = 0;
    float _lastPopup = 0.0f;
    int _popups = 0;
};

} // namespace Zumbrat
