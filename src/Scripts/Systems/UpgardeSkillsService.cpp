/*
 * Applies the saved upgrade levels to a freshly loaded level and records the ones bought in the
 * lobby. The level manager's finish-loading event runs Upgrade, which fetches the current level's
 * record through LoadUpgradeData and turns it into growth flags, level time and an experience
 * multiplier. Lobby events run the purchase methods, which raise a level in that same record,
 * refresh its label and save. They share _upgradeData, so a purchase does nothing until a first
 * load has set it.
 */
#include "Scripts/Systems/UpgardeSkillsService.h"

#include "Libraries/FenwoldGames/Stats/StatsWrapper.h"
#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Inject/KivInject.h"
#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Scene/Transform.h"
#include "Scripts/Configs/PlayerUpgradeConfig.h"
#include "Scripts/Core/Game.h"
#include "Scripts/Core/LevelManager.h"
#include "Scripts/Data/SaturatingInt.h"
#include "Scripts/Systems/LevelProvider.h"
#include "Scripts/Systems/LevelTimeService.h"
#include "Scripts/Systems/Menu.h"
#include "Scripts/Systems/SaveLoadService.h"
#include "Scripts/Systems/Services.h"
#include "Scripts/UI/Controllers/LobbyViewController.h"
#include "Scripts/UI/Controllers/TransitionController.h"

#include <algorithm>

namespace Zumbrat {

namespace {

constexpr const char* kSender = "[UpgardeSkillsService]";

// The highest upgrade level a level's price table gives: the level after its last row.
int MaxUpgradeLevel(const LevelProvider* aProvider) {
    // Without a price table the top is 1, so the clamping in LoadUpgradeData puts every upgrade
    // back to level 1.
    if (!aProvider || !aProvider->LevelComponent() || !aProvider->LevelComponent()->PriceConfig) return 1;
    // The row count is capped at 2^30 so that the cast to int stays in range. A table of 5 rows
    // gives 6.
    return SaturatingInt::Add(static_cast<int>(std::min<std::size_t>(aProvider->LevelComponent()->PriceConfig->Prices.size(),
                                                                     static_cast<std::size_t>(1) << 30)),
                              1);
}

} // namespace

UpgardeSkillsService::~UpgardeSkillsService() { Unsubscribe(); }

void UpgardeSkillsService::AddedToEngine() {
    // Has to run before LevelManager_ is tested below, since injection is what fills that field.
    Hivekit::Inject::KivInject::Inject(this);
    Game_ = Platform::SceneManager::FindObjectOfType<Zumbrat::Game>();
    _scaleNodes = Hivekit::Core::KivEngine::GetNodes<ScaleNode>();
    if (const auto menu = Hivekit::Core::KivEngine::Get<Menu>()) {
        _transitionController = menu->Get<TransitionController>();
        _lobby = menu->Get<LobbyViewController>();
    }
    if (const auto services = Hivekit::Core::KivEngine::Get<Services>()) {
        _saveLoadService = services->Get<SaveLoadService>();
        _levelTimeService = services->Get<LevelTimeService>();
        _levelProvider = services->Get<LevelProvider>();
    }
    if (LevelManager_) {
        LevelManager_->EventFinishLoading.Add(this, &UpgardeSkillsService::Upgrade);
        // Remembers the manager that really holds the subscription. LevelManager_ is a public
        // field and could be pointing elsewhere by the time Unsubscribe runs.
        _subscribedTo = LevelManager_;
    }
    if (_lobby) {
        _lobby->OnShow.Add(this, &UpgardeSkillsService::SetLevels);
        _lobby->OnScale.Add(this, &UpgardeSkillsService::UpgardeScale);
        _lobby->OnAddTime.Add(this, &UpgardeSkillsService::UpgradeLevelTime);
        _lobby->OnUpgradeExp.Add(this, &UpgardeSkillsService::UpgradePlayerExperience);
        _lobby->OnTapToStartClicked.Add(this, &UpgardeSkillsService::TrackFirstStart);
    }
}

// Called on removal and again by the destructor. After a removal both references are empty, so the
// second call does nothing; without a removal the destructor's call keeps the events from holding
// a dead pointer.
void UpgardeSkillsService::Unsubscribe() {
    if (_subscribedTo) _subscribedTo->EventFinishLoading.Remove(this, &UpgardeSkillsService::Upgrade);
    _subscribedTo.Reset();
    if (_lobby) {
        _lobby->OnShow.Remove(this, &UpgardeSkillsService::SetLevels);
        _lobby->OnScale.Remove(this, &UpgardeSkillsService::UpgardeScale);
        _lobby->OnAddTime.Remove(this, &UpgardeSkillsService::UpgradeLevelTime);
        _lobby->OnUpgradeExp.Remove(this, &UpgardeSkillsService::UpgradePlayerExperience);
        _lobby->OnTapToStartClicked.Remove(this, &UpgardeSkillsService::TrackFirstStart);
    }
}

void UpgardeSkillsService::RemovedFromEngine() {
    Unsubscribe();
    _transitionController.reset();
    _lobby.reset();
    _saveLoadService.reset();
    _levelTimeService.reset();
    _levelProvider.reset();
    _scaleNodes.reset();
    Game_.Reset();
    // The record belongs to the save service's data, so the pointer is dropped together with the
    // reference to that service.
    _upgradeData = nullptr;
}

const FenwoldGames::PlayerUpgradeConfig& UpgardeSkillsService::Config() const {
    // Static, because the method returns a reference that must outlive the call.
    static const FenwoldGames::PlayerUpgradeConfig kDefaults;
    return Game_ && Game_->PlayerUpgradeConfig_ ? *Game_->PlayerUpgradeConfig_ : kDefaults;
}

bool UpgardeSkillsService::IsTutorLevel() const {
    return _levelProvider && _levelProvider->LevelComponent() && _levelProvider->LevelComponent()->TutorLevel;
}

// Needs _saveLoadService to be set; Upgrade checks that before calling. The returned reference is
// to the record inside the save data, so later purchases change what gets saved.
UpgradeData& UpgardeSkillsService::LoadUpgradeData() {
    UpgradeData* record = _saveLoadService->GetUpgradeData();
    SaveData& data = _saveLoadService->SaveData();
    if (!record) {
        UpgradeData fresh;
        fresh.LevelIndex = data.CurrentLevelIndex;
        data.Upgrades.push_back(fresh);
        // Points at the stored element, not at the local copy, so that the clamping below and
        // later purchases reach the save data.
        record = &data.Upgrades.back();
        A::Warning("No upgrade record for the current level; a fresh one was made.", kSender);
        _saveLoadService->Save();
    }
    const int top = MaxUpgradeLevel(_levelProvider.get());
    // The clamped value is written back into the record. With 5 price rows a stored 9 becomes 6,
    // and a stored 0 or negative level becomes 1. The change reaches the file with the next save.
    record->SizeLevel = std::clamp(record->SizeLevel, 1, top);
    record->TimeLevel = std::clamp(record->TimeLevel, 1, top);
    record->ExperienceLevel = std::clamp(record->ExperienceLevel, 1, top);
    return *record;
}

void UpgardeSkillsService::Upgrade() {
    const bool tutor = IsTutorLevel();
    if (tutor) StatsWrapper::Track(TrackId::Tutorial, "status", "0_start");
    if (_lobby) _lobby->ShowUpgradeButtons(!tutor);
    if (_saveLoadService) {
        SaveData& data = _saveLoadService->SaveData();
        if (!data.TutorLobbyShowed && !tutor) {
            // The flag lives in the save data as a whole, not in a level's record, so moving on to
            // another level does not bring the lobby tutorial back.
            data.TutorLobbyShowed = true;
            _saveLoadService->Save();
            if (_lobby) _lobby->ShowTutor();
        }
        // Fetched anew on every load because the current level, and with it the matching record,
        // may have changed. SetTime and SetExperience below read it without a null check, so it
        // must be set first.
        _upgradeData = &LoadUpgradeData();
        // Size level 1 means nothing was bought, so no growth is requested.
        if (_upgradeData->SizeLevel > 1 && _scaleNodes) {
            const Vector3Data& last = _upgradeData->LastLevelScale;
            for (std::int32_t i = 0; i < _scaleNodes->Count(); ++i) {
                const ScaleNode& node = (*_scaleNodes)[i];
                if (!node.ScaleComponent) continue;
                // This is the scale UpgardeScale recorded at the last size purchase.
                node.ScaleComponent->LastScale = Platform::Vector3(last.X, last.Y, last.Z);
                node.ScaleComponent->ScaleToLevel = _upgradeData->SizeLevel;
                // Only requests the growth: ScalePlayerSystem carries it out later and reads the
                // level count and ScaleFast set here. Size level 3 asks for three growths in one
                // fast step.
                node.ScaleComponent->Scale = true;
                node.ScaleComponent->ScaleFast = true;
            }
        }
        SetTime();
        SetExperience();
    }
    // Outside the save-service check, so the cover is lifted even when there was no record to
    // apply.
    if (_transitionController) _transitionController->Hide();
}

// Computes the level time from scratch as base plus level times multiplier, with level 1 giving
// the bare base. With a base of 30 and a multiplier of 2, level 3 gives 30 + 3 * 2 = 36 seconds.
// The lobby and the time service receive the same number.
void UpgardeSkillsService::SetTime() {
    const auto& config = Config();
    int seconds = config.TimeLevelBase;
    if (_upgradeData->TimeLevel > 1)
        seconds = SaturatingInt::Add(seconds, SaturatingInt::Multiply(_upgradeData->TimeLevel, config.TimeMultiplier));
    if (_lobby) _lobby->SetTime(seconds);
    if (_levelTimeService) _levelTimeService->SetTime(seconds);
}

// Adds one multiplier step for each level above the first, so level 4 adds three steps, the same
// as three purchases would. The sum goes on top of the player's present value, so calling this
// twice for one player would count the levels twice.
void UpgardeSkillsService::SetExperience() {
    if (_upgradeData->ExperienceLevel < 2 || !_levelProvider || !_levelProvider->Player()) return;
    _levelProvider->Player()->ExpMultipli +=
        static_cast<float>(_upgradeData->ExperienceLevel - 1) * Config().ExperienceMultiplier;
}

void UpgardeSkillsService::SetLevels() {
    // The lobby can be shown before a level has loaded, when there is no record to read yet.
    if (!_upgradeData || !_lobby) return;
    _lobby->SetLevelForSize(_upgradeData->SizeLevel);
    _lobby->SetLevelForTime(_upgradeData->TimeLevel);
    _lobby->SetLevelForExp(_upgradeData->ExperienceLevel);
}

void UpgardeSkillsService::PlayScaleEffect() {
    if (!_levelProvider || !_levelProvider->Player()) return;
    const auto& scale = _levelProvider->Player()->ScaleComponent;
    if (scale && scale->ScaleEffect) scale->ScaleEffect->Play();
}

// Records the purchase without growing the creature itself. The scale stored here is what Upgrade
// hands back as LastScale when the level is loaded again.
void UpgardeSkillsService::UpgardeScale() {
    if (!_upgradeData) return;
    _upgradeData->SizeLevel = SaturatingInt::Add(_upgradeData->SizeLevel, 1);
    StatsWrapper::Track(TrackId::ButtonUpgrade, "scale", _upgradeData->SizeLevel);
    // Taken before the growth the progress service requested has run.
    if (_levelProvider && _levelProvider->Player()) {
        const auto& scaler = _levelProvider->Player()->Scaler;
        if (scaler && scaler->target) {
            // Copied as plain numbers because the save record outlives the creature and its
            // transform.
            const Platform::Vector3 scale = scaler->target->localScale();
            _upgradeData->LastLevelScale = Vector3Data{scale.x, scale.y, scale.z};
        }
    }
    if (_lobby) _lobby->SetLevelForSize(_upgradeData->SizeLevel);
    if (_saveLoadService) _saveLoadService->Save();
}

void UpgardeSkillsService::UpgradeLevelTime() {
    if (!_upgradeData) return;
    PlayScaleEffect();
    _upgradeData->TimeLevel = SaturatingInt::Add(_upgradeData->TimeLevel, 1);
    StatsWrapper::Track(TrackId::ButtonUpgrade, "time", _upgradeData->TimeLevel);
    if (_lobby) _lobby->SetLevelForTime(_upgradeData->TimeLevel);
    if (_levelTimeService) {
        // Adds one step to the time already set instead of recomputing it from the record as
        // SetTime does. From 30 seconds with a multiplier of 2, one purchase gives 32.
        _levelTimeService->SetTime(SaturatingInt::Add(_levelTimeService->LevelTime(), Config().TimeMultiplier));
        // Reads the time back from the service, so the label shows the value actually held there.
        if (_lobby) _lobby->SetTime(_levelTimeService->LevelTime());
    }
    if (_saveLoadService) _saveLoadService->Save();
}

void UpgardeSkillsService::UpgradePlayerExperience() {
    if (!_upgradeData) return;
    PlayScaleEffect();
    _upgradeData->ExperienceLevel = SaturatingInt::Add(_upgradeData->ExperienceLevel, 1);
    StatsWrapper::Track(TrackId::ButtonUpgrade, "experience", _upgradeData->ExperienceLevel);
    if (_lobby) _lobby->SetLevelForExp(_upgradeData->ExperienceLevel);
    // Takes effect on the current player at once; after a reload SetExperience rebuilds the same
    // bonus from the saved level.
    if (_levelProvider && _levelProvider->Player()) _levelProvider->Player()->ExpMultipli += Config().ExperienceMultiplier;
    if (_saveLoadService) _saveLoadService->Save();
}

// Sent at each tap-to-play in a tutorial level, as nothing here remembers an earlier one.
void UpgardeSkillsService::TrackFirstStart() {
    if (IsTutorLevel()) StatsWrapper::Track(TrackId::Tutorial, "status", "1_start_tap");
}

} // namespace Zumbrat
