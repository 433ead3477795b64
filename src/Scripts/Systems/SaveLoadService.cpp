/*
 * Keeps the player's progress as one in-memory record, parsed from stored JSON text and written
 * back whole on each save. Reading may leave no record at all; the accessor then creates one on
 * first use, and the other methods go through it, so they need no null check.
 */
#include "Scripts/Systems/SaveLoadService.h"

#include "Platform/Log/Debug.h"
#include "Platform/Prefs/PlayerPrefs.h"
#include "Scripts/Data/DataExtensions.h"

#include <string>

namespace Zumbrat {

void SaveLoadService::AddedToEngine() { Load(); }

// Nothing is written here, so changes must have been saved before the service leaves.
void SaveLoadService::RemovedFromEngine() { _saveData.reset(); }

void SaveLoadService::Load() {
    const std::string text = Platform::PlayerPrefs::GetString(Savekey, "");
    // Dropped before the empty check, so a repeated load never leaves the earlier record in place
    // when the key holds nothing.
    _saveData.reset();
    if (text.empty()) return;
    auto record = DataExtensions::ToDeserialized<Zumbrat::SaveData>(text);
    if (record && record->has_value()) {
        _saveData = std::make_unique<Zumbrat::SaveData>(std::move(**record));
        return;
    }
    Platform::PlayerPrefs::SetString(CorruptSavekey, text);
    Platform::Debug::LogError(std::string("[SaveLoadService] The saved record is unreadable (") + record.error() +
                              "); kept its text under \"" + CorruptSavekey + "\" and started from a fresh record.");
    _saveData = std::make_unique<Zumbrat::SaveData>();
}

Zumbrat::SaveData& SaveLoadService::SaveData() {
    if (!_saveData) _saveData = std::make_unique<Zumbrat::SaveData>();
    return *_saveData;
}

void SaveLoadService::Save() { Platform::PlayerPrefs::SetString(Savekey, DataExtensions::ToJson(SaveData())); }

void SaveLoadService::AddLevel(int aLevel) {
    auto& data = SaveData();
    data.CurrentLevelIndex = aLevel;
    UpgradeData upgrade;
    upgrade.LevelIndex = aLevel;
    // Appended even if the index already has a record; GetUpgradeData then still finds the earlier
    // one.
    data.Upgrades.push_back(upgrade);
    Save();
}

// The pointer leads into the live record: edits through it reach the store only with the next
// Save, and it should not be held while Upgrades changes.
UpgradeData* SaveLoadService::GetUpgradeData() {
    auto& data = SaveData();
    for (auto& upgrade : data.Upgrades)
        if (upgrade.LevelIndex == data.CurrentLevelIndex) return &upgrade;
    return nullptr;
}

CurrencyData* SaveLoadService::GetCurrencyData(Currency aCurrency) {
    for (auto& currency : SaveData().Currencies)
        if (currency.Currency == aCurrency) return &currency;
    return nullptr;
}

} // namespace Zumbrat
