#pragma once
// Owns the progress record. It is read once, when the service joins the Services scenario, and
// lives in memory from then on: every writer changes this one record and calls Save().
//
// A stored text that cannot be read as a record never stops the start-up: the text is kept
// under CorruptSavekey for inspection, an error is logged, and a fresh record is used (the next
// Save() writes it over the unreadable one).
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"
#include "Scripts/Data/Currency.h"
#include "Scripts/Data/CurrencyData.h"
#include "Scripts/Data/SaveData.h"
#include "Scripts/Data/UpgradeData.h"

#include <memory>

namespace Zumbrat {

class SaveLoadService final : public Hivekit::Core::ISystem {
public:
    static constexpr const char* Savekey = "zumbrat_save_data";
    // Where an unreadable record's text is kept.
    static constexpr const char* CorruptSavekey = "zumbrat_save_data_corrupt";
    // Where the start-up's save-version wipe keeps the record it cleared, so a wipe never
    // destroys the only copy of the progress.
    static constexpr const char* BackupSavekey = "zumbrat_save_data_backup";

    void AddedToEngine() override;
    void RemovedFromEngine() override;

    // Reads the record stored under Savekey; no record when the key is absent or empty.
    void Load();
    // The record; a fresh first-start record is created and kept when there is none. The
    // reference stays valid until the service leaves the engine.
    Zumbrat::SaveData& SaveData();
    // Writes the record as JSON under Savekey. The store commits every write on its own, so no
    // flush is needed here.
    void Save();
    // Stores the next level index with a fresh upgrade record for it, and saves.
    void AddLevel(int aLevel);
    // The first upgrade record of the current level index, or null when there is none.
    UpgradeData* GetUpgradeData();
    // The first balance of aCurrency, or null when there is none.
    CurrencyData* GetCurrencyData(Currency aCurrency);

private:
    std::unique_ptr<Zumbrat::SaveData> _saveData;
};

} // namespace Zumbrat
