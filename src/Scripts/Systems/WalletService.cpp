/*
 * Keeps the coin balance in the save record and ties it to the lobby's prices and the end-of-level
 * reward. A lobby purchase event runs TryBuy, which finds the price through UpdateCost and
 * FindRow, takes it with SpendCoins and refreshes all three buttons. The completion screen's
 * events show the reward and add collected coins through UpdateCoins. Prices and rewards come from
 * the same table of the current level, looked up by level number.
 */
#include "Scripts/Systems/WalletService.h"

#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Scripts/Configs/PriceConfig.h"
#include "Scripts/Data/SaturatingInt.h"
#include "Scripts/Systems/LevelProvider.h"
#include "Scripts/Systems/Menu.h"
#include "Scripts/Systems/SaveLoadService.h"
#include "Scripts/Systems/Services.h"
#include "Scripts/UI/Controllers/CompleteViewController.h"
#include "Scripts/UI/Controllers/LobbyViewController.h"
#include "Scripts/UI/Controllers/WalletViewController.h"

namespace Zumbrat {

// The events hold this service by pointer, so it must be taken out of them before it goes.
WalletService::~WalletService() { Unsubscribe(); }

void WalletService::AddedToEngine() {
    if (const auto services = Hivekit::Core::KivEngine::Get<Services>()) {
        _saver = services->Get<SaveLoadService>();
        _levelProvider = services->Get<LevelProvider>();
    }
    if (const auto menu = Hivekit::Core::KivEngine::Get<Menu>()) {
        _walletViewController = menu->Get<WalletViewController>();
        _lobbyViewController = menu->Get<LobbyViewController>();
        _completeViewController = menu->Get<CompleteViewController>();
    }
    // Brings the wallet display up to the saved balance, so the save record has to be loaded
    // before this service joins.
    if (_walletViewController) _walletViewController->AddCurrency(Currency::Coins, GetCoins(), false);
    if (_lobbyViewController) {
        _lobbyViewController->OnShow.Add(this, &WalletService::UpdatePrices);
        _lobbyViewController->OnScale.Add(this, &WalletService::TryBuySizeUpgrade);
        _lobbyViewController->OnAddTime.Add(this, &WalletService::TryBuyTimeUpgrade);
        _lobbyViewController->OnUpgradeExp.Add(this, &WalletService::TryBuyExpUpgrade);
    }
    if (_completeViewController) {
        _completeViewController->OnShow.Add(this, &WalletService::SetRewardCoins);
        _completeViewController->OnAddCoins.Add(this, &WalletService::UpdateCoins);
    }
}

void WalletService::Unsubscribe() {
    if (_lobbyViewController) {
        _lobbyViewController->OnShow.Remove(this, &WalletService::UpdatePrices);
        _lobbyViewController->OnScale.Remove(this, &WalletService::TryBuySizeUpgrade);
        _lobbyViewController->OnAddTime.Remove(this, &WalletService::TryBuyTimeUpgrade);
        _lobbyViewController->OnUpgradeExp.Remove(this, &WalletService::TryBuyExpUpgrade);
    }
    if (_completeViewController) {
        _completeViewController->OnShow.Remove(this, &WalletService::SetRewardCoins);
        _completeViewController->OnAddCoins.Remove(this, &WalletService::UpdateCoins);
    }
}

void WalletService::RemovedFromEngine() {
    Unsubscribe();
    _saver.reset();
    _levelProvider.reset();
    _walletViewController.reset();
    _lobbyViewController.reset();
    _completeViewController.reset();
}

int WalletService::GetCoins() const {
    if (!_saver) return 0;
    const CurrencyData* coins = _saver->GetCurrencyData(Currency::Coins);
    // A missing coin entry counts as an empty wallet.
    return coins ? coins->Count : 0;
}

// Changes only the saved balance, not the wallet display; AddCheatMoney updates the display
// itself.
void WalletService::UpdateCoins(int aCount) {
    if (!_saver) return;
    if (CurrencyData* coins = _saver->GetCurrencyData(Currency::Coins)) coins->Count = SaturatingInt::Add(coins->Count, aCount);
    _saver->Save();
}

void WalletService::SpendCoins(int aCount) {
    if (!_saver) return;
    CurrencyData* coins = _saver->GetCurrencyData(Currency::Coins);
    // All or nothing: with 50 coins a cost of 80 leaves both the balance and the display alone,
    // while a cost of 50 empties the wallet. The save below runs in either case.
    if (coins && coins->Count >= aCount) {
        coins->Count = SaturatingInt::Subtract(coins->Count, aCount);
        if (_walletViewController) _walletViewController->SpendCurrency(Currency::Coins, aCount);
    }
    _saver->Save();
}

void WalletService::AddCheatMoney(int aAmount) {
    UpdateCoins(aAmount);
    if (_walletViewController) _walletViewController->AddCurrency(Currency::Coins, aAmount, false);
    // A new balance can change which upgrades are affordable, so the buttons are evaluated again.
    UpdatePrices();
}

void WalletService::UpdatePrices() {
    UpdateSizeCost(0);
    UpdateTimeCost(0);
    UpdateExpCost(0);
}

int WalletService::UpdateSizeCost(int aLevelAdd) { return UpdateCost(Upgrade::Size, aLevelAdd); }
int WalletService::UpdateTimeCost(int aLevelAdd) { return UpdateCost(Upgrade::Time, aLevelAdd); }
int WalletService::UpdateExpCost(int aLevelAdd) { return UpdateCost(Upgrade::Exp, aLevelAdd); }

// Matches the row's Level value, not its position, so the table need not be sorted; of two rows
// with the same level the first wins. Null means there is no table or no such row.
const PriceData* WalletService::FindRow(int aLevel) const {
    if (!_levelProvider) return nullptr;
    const auto& level = _levelProvider->LevelComponent();
    if (!level || !level->PriceConfig) return nullptr;
    for (const PriceData& row : level->PriceConfig->Prices)
        if (row.Level == aLevel) return &row;
    return nullptr;
}

// Looks up the price at the record's level plus aLevelAdd, writes the upgrade's button state and
// cost text, and returns the price. At size level 3, an aLevelAdd of 0 reads the row for level 3
// and -1 the row for level 2.
int WalletService::UpdateCost(Upgrade aUpgrade, int aLevelAdd) {
    const UpgradeData* record = _saver ? _saver->GetUpgradeData() : nullptr;
    const PriceData* row = nullptr;
    if (record) {
        const int level = aUpgrade == Upgrade::Size ? record->SizeLevel
                          : aUpgrade == Upgrade::Time ? record->TimeLevel
                                                      : record->ExperienceLevel;
        row = FindRow(SaturatingInt::Add(level, aLevelAdd));
    }
    // Stands for "no row": GetCostString turns it into "MAX", the button is disabled, and TryBuy
    // charges nothing.
    int price = -1;
    if (row) price = aUpgrade == Upgrade::Size ? row->CostSize : aUpgrade == Upgrade::Time ? row->CostTime : row->CostExp;
    // The button needs strictly more coins than the price: a price of 100 is enabled from 101
    // coins. A price of 0 keeps it disabled.
    const bool coinsLook = row && price >= 1 && GetCoins() > price;
    if (_lobbyViewController) {
        const std::string text = GetCostString(price);
        switch (aUpgrade) {
        case Upgrade::Size:
            _lobbyViewController->SetSizeButtonInteractableState(coinsLook);
            _lobbyViewController->SetSizeCost(text);
            break;
        case Upgrade::Time:
            _lobbyViewController->SetTimeButtonInteractableState(coinsLook);
            _lobbyViewController->SetTimeCost(text);
            break;
        case Upgrade::Exp:
            _lobbyViewController->SetExpButtonInteractableState(coinsLook);
            _lobbyViewController->SetExpCost(text);
            break;
        }
    }
    return price;
}

std::string WalletService::GetCostString(int aCost) { return aCost < 0 ? "MAX" : std::to_string(aCost); }

void WalletService::TryBuySizeUpgrade() { TryBuy(Upgrade::Size); }
void WalletService::TryBuyTimeUpgrade() { TryBuy(Upgrade::Time); }
void WalletService::TryBuyExpUpgrade() { TryBuy(Upgrade::Exp); }

void WalletService::TryBuy(Upgrade aUpgrade) {
    // The upgrade has already raised its level: the row of the level just left is the price
    // the button showed.
    const int price = UpdateCost(aUpgrade, -1);
    if (price <= 0) return;
    SpendCoins(price);
    // The lookup above put the old price back on the button, so the next level's price is written
    // here. All three are refreshed because they draw on one balance.
    UpdatePrices();
}

void WalletService::SetRewardCoins() {
    if (!_completeViewController) return;
    // A size past the table (or no creature) keeps the reward shown before, and the next button
    // still goes up: without it the screen could never be left.
    const auto player = _levelProvider ? _levelProvider->Player() : nullptr;
    // The size the creature last reached serves as the level number in the price table.
    const PriceData* row = player && player->PickItemCollector ? FindRow(player->PickItemCollector->LastSize) : nullptr;
    // Set before the two calls below, so the screen already holds this level's reward when they
    // run.
    if (row) _completeViewController->CoinsForLevel = row->CountForLevel;
    _completeViewController->SetCoins();
    _completeViewController->UpdateRewardButtonState();
}

} // namespace Zumbrat
