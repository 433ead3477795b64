#pragma once
// The progress record, saved as one JSON object under "zumbrat_save_data". A default-made
// record is the record of a first start.
//
// The lists are deques on purpose: services keep references to their record (the upgrades of
// the current level, the coin balance) while later wins append to the lists, and a deque keeps
// references to its elements valid when it grows at the end.
#include "Scripts/Data/CurrencyData.h"
#include "Scripts/Data/UpgradeData.h"

#include <deque>

namespace Zumbrat {

struct SaveData {
    int Money = 0; // kept in the record; nothing reads it
    int CurrentLevelIndex = 0;
    bool TutorLobbyShowed = false;
    std::deque<UpgradeData> Upgrades{UpgradeData{}};
    std::deque<CurrencyData> Currencies{CurrencyData{Currency::Coins, 0}};

    friend bool operator==(const SaveData&, const SaveData&) = default;
};

} // namespace Zumbrat
