#pragma once
// WalletService: the coin balance and the lobby's prices. The balance is the Count of the save
// record's Coins record; the prices come from the current level's price table, one row per
// upgrade level. It is the last service, so its purchase handlers run after the upgrade itself
// has been applied (the upgrade service subscribes first): a purchase looks up the price of the
// level just left, takes the coins when the balance covers it, and refreshes all three prices.
//
// Intended rules a player may find odd: a button shows its coins look only when the balance is
// strictly above the price, while a purchase takes the coins when the balance equals it; a price
// of 0 never shows the coins look and never refreshes; a size reached without a reward row keeps
// the reward the complete screen showed last. The balance never overflows: sums saturate at the
// ends of int (the saved amount comes from a file a user can edit).
#include "Libraries/Hivekit/Core/Interfaces/ISystem.h"

#include <memory>
#include <string>

namespace Zumbrat {

class CompleteViewController;
class LevelProvider;
class LobbyViewController;
class SaveLoadService;
class WalletViewController;
struct PriceData;

class WalletService final : public Hivekit::Core::ISystem {
public:
    WalletService() = default;
    ~WalletService() override;
    WalletService(const WalletService&) = delete;
    WalletService& operator=(const WalletService&) = delete;

    // Looks up the services and screens, shows the saved balance on the wallet panel and
    // subscribes to the lobby and the complete screen.
    void AddedToEngine() override;
    void RemovedFromEngine() override;

    int GetCoins() const;
    // Adds aCount to the balance (when there is a coins record) and saves.
    void UpdateCoins(int aCount);
    // Takes aCount off the balance and the panel when the balance covers it; saves in every case.
    void SpendCoins(int aCount);
    // Adds aAmount to the balance and to the panel at once, then refreshes the prices.
    void AddCheatMoney(int aAmount);
    void UpdatePrices();
    // The price of the row for the saved upgrade level + aLevelAdd (-1 without a row); puts the
    // lobby button in its coins look when 1 <= price < balance, and writes its price text.
    int UpdateSizeCost(int aLevelAdd);
    int UpdateTimeCost(int aLevelAdd);
    int UpdateExpCost(int aLevelAdd);
    // "MAX" for a negative cost, else its decimal digits.
    static std::string GetCostString(int aCost);
    void TryBuySizeUpgrade();
    void TryBuyTimeUpgrade();
    void TryBuyExpUpgrade();
    // The complete screen's reward: CountForLevel of the row for the size level reached (kept
    // without a row), then the reward and next buttons put up.
    void SetRewardCoins();

private:
    enum class Upgrade { Size, Time, Exp };
    int UpdateCost(Upgrade aUpgrade, int aLevelAdd);
    void TryBuy(Upgrade aUpgrade);
    const PriceData* FindRow(int aLevel) const;
    void Unsubscribe();

    std::shared_ptr<SaveLoadService> _saver;
    std::shared_ptr<LevelProvider> _levelProvider;
    std::shared_ptr<WalletViewController> _walletViewController;
    std::shared_ptr<LobbyViewController> _lobbyViewController;
    std::shared_ptr<CompleteViewController> _completeViewController;
};

} // namespace Zumbrat
