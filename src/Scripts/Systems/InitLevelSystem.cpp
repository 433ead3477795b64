/*
 * Copies experience values from the level's table onto the props. The tap handler only raises a
 * flag; the next Execute does the whole pass and lowers it, so other frames cost one test.
 */
#include "Scripts/Systems/InitLevelSystem.h"

#include "Scripts/Systems/Menu.h"
#include "Scripts/UI/Controllers/LobbyViewController.h"

#include "Libraries/Hivekit/Core/KivEngine.h"

namespace Zumbrat {

InitLevelSystem::~InitLevelSystem() {
    // Covers destruction without removal; after RemovedFromEngine the pointer is null and this is
    // skipped.
    if (_lobbyController) _lobbyController->OnTapToStartClicked.Remove(this, &InitLevelSystem::StartInit);
}

void InitLevelSystem::AddedToEngine() {
    _levels = Hivekit::Core::KivEngine::GetNodes<LevelNode>();
    _pickables = Hivekit::Core::KivEngine::GetNodes<PickableNode>();
    if (const auto menu = Hivekit::Core::KivEngine::Get<Menu>()) _lobbyController = menu->Get<LobbyViewController>();
    if (_lobbyController) _lobbyController->OnTapToStartClicked.Add(this, &InitLevelSystem::StartInit);
}

void InitLevelSystem::RemovedFromEngine() {
    _levels.reset();
    _pickables.reset();
    if (_lobbyController) _lobbyController->OnTapToStartClicked.Remove(this, &InitLevelSystem::StartInit);
    _lobbyController.reset();
}

void InitLevelSystem::Execute() {
    if (!_initialize) return;
    if (_levels && _pickables) {
        for (std::int32_t l = 0; l < _levels->Count(); ++l) {
            const LevelNode& level = (*_levels)[l];
            if (!level.LevelComponent || !level.LevelComponent->LevelExperienceConfig) continue;
            const auto& rows = level.LevelComponent->LevelExperienceConfig->ExperienceDatas;
            for (std::int32_t p = 0; p < _pickables->Count(); ++p) {
                Pickable* prop = (*_pickables)[p].Pickable.Get();
                if (!prop) continue;
                // The loop does not stop at a match: rows of level 2 worth 5 and then 8 leave a
                // size 2 prop with 8. A later level node overrides an earlier one likewise.
                for (const ExperienceData& row : rows)
                    if (prop->Size == row.Level) prop->Experience = row.PropsExperience;
            }
        }
    }
    // Lowered even when a list was missing, so the tap is used up and not retried.
    _initialize = false;
}

} // namespace Zumbrat
