/*
 * Experience from eaten items adds up here until it reaches the current level's maximum, which
 * raises a growth flag on the scale nodes and restarts the bar. The growth itself happens
 * elsewhere, when the flag is read, so the size level still has its old value while the new bar is
 * set up. Lobby events and the service's own events lead into the same methods, and without a menu
 * the counting goes on with nothing displayed.
 */
#include "Scripts/Systems/ProgressService.h"

#include "Scripts/Systems/Menu.h"
#include "Scripts/UI/Controllers/GamePlayViewController.h"
#include "Scripts/UI/Controllers/LobbyViewController.h"

#include "Libraries/Hivekit/Core/KivEngine.h"

namespace Zumbrat {

// Covers destruction while still attached: the lobby is shared and may outlive this service.
ProgressService::~ProgressService() { Unsubscribe(); }

void ProgressService::AddedToEngine() {
    _scaleNodes = Hivekit::Core::KivEngine::GetNodes<ScaleNode>();
    _levelNodes = Hivekit::Core::KivEngine::GetNodes<LevelNode>();
    if (const auto menu = Hivekit::Core::KivEngine::Get<Menu>()) {
        _lobby = menu->Get<LobbyViewController>();
        _hud = menu->Get<GamePlayViewController>();
    }
    if (_lobby) {
        _lobby->OnTapToStartClicked.Add(this, &ProgressService::InitUI);
        _lobby->OnScale.Add(this, &ProgressService::Scale);
    }
    OnCollect.Add(this, &ProgressService::TryUpdateScale);
    OnScale.Add(this, &ProgressService::Scale);
}

void ProgressService::Unsubscribe() {
    if (_lobby) {
        _lobby->OnTapToStartClicked.Remove(this, &ProgressService::InitUI);
        _lobby->OnScale.Remove(this, &ProgressService::Scale);
    }
    OnCollect.Remove(this, &ProgressService::TryUpdateScale);
    OnScale.Remove(this, &ProgressService::Scale);
}

void ProgressService::RemovedFromEngine() {
    // Has to come before the resets, since the lobby's handlers are removed through _lobby.
    Unsubscribe();
    _scaleNodes.reset();
    _levelNodes.reset();
    _lobby.reset();
    _hud.reset();
}

int ProgressService::GetCurrentLevel() const {
    if (!_scaleNodes) return 0;
    const ScaleNode* node = _scaleNodes->FirstOrNull();
    // Only the first node counts; if it has no collector the result is 0, even when a later node
    // has one.
    return node && node->PickItemCollector ? node->PickItemCollector->LastSize : 0;
}

float ProgressService::GetMaxExpValue(int aLevel) const {
    if (!_levelNodes) return 0.0f;
    for (std::int32_t i = 0; i < _levelNodes->Count(); ++i) {
        const LevelNode& node = (*_levelNodes)[i];
        if (!node.LevelComponent || !node.LevelComponent->LevelExperienceConfig) continue;
        for (const ExperienceData& row : node.LevelComponent->LevelExperienceConfig->ExperienceDatas)
            if (row.Level == aLevel) return row.MaxExperience;
    }
    return 0.0f;
}

void ProgressService::InitUI() {
    _currentExp = 0.0f;
    // _increase is 0 on a tap to start and 1 when called from TryUpdateScale. At size 3 a full bar
    // therefore loads the maximum of level 4.
    const int level = GetCurrentLevel() + _increase;
    _currentMaxExp = GetMaxExpValue(level);
    if (_hud) {
        _hud->SetMaxValue(_currentMaxExp);
        _hud->SetCurrentValue(0.0f);
        _hud->SetLevel(level);
    }
}

void ProgressService::TryUpdateScale(float aExp) {
    _currentExp += aExp;
    if (_hud) _hud->ShowPopupText(aExp);
    // With 8 of 10 collected, an item worth 5 gives 13: one growth is requested and the bar
    // restarts at 0. However large the item, it requests one growth at most.
    if (_currentExp >= _currentMaxExp) {
        Scale();
        // The size level rises in the next frame: the +1 makes the new bar the next level's.
        _increase = 1;
        InitUI();
        _increase = 0;
    }
    // Runs after InitUI, so a bar that has just filled shows 0 here.
    if (_hud) _hud->SetCurrentValue(_currentExp);
}

void ProgressService::Scale() {
    if (!_scaleNodes) return;
    for (std::int32_t i = 0; i < _scaleNodes->Count(); ++i) {
        const ScaleNode& node = (*_scaleNodes)[i];
        if (!node.ScaleComponent) continue;
        // Only a flag, so several requests before it is read merge into one growth. ScaleFast is
        // cleared because an earlier fast growth leaves it set.
        node.ScaleComponent->Scale = true;
        node.ScaleComponent->ScaleFast = false;
    }
}

} // namespace Zumbrat
