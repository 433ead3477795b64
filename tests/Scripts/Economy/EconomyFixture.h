#pragma once
// The real start scene in the lobby of a chosen level, with a chosen save record, and handles to
// the lobby, the wallet and the upgrade services.
#include "../Core/GameStartupKit.h"

#include "Scripts/Configs/PriceConfig.h"
#include "Scripts/Systems/LevelProvider.h"
#include "Scripts/Systems/LevelTimeService.h"
#include "Scripts/Systems/Services.h"
#include "Scripts/Systems/UpgardeSkillsService.h"
#include "Scripts/Systems/WalletService.h"
#include "Scripts/UI/Controllers/CompleteViewController.h"
#include "Scripts/UI/Controllers/LobbyViewController.h"
#include "Scripts/UI/Controllers/WalletViewController.h"
#include "Scripts/UI/Views/CompleteView/CompleteView.h"

#include <gtest/gtest.h>

#include <memory>

namespace EconomyKit {

using namespace GameStartupKit;

// The shipped levels: the first is the tutorial level, the second the first timed one.
constexpr int kTutorialLevel = 0;
constexpr int kFirstTimedLevel = 1;

class EconomyFixture : public GameFixture {
protected:
    // A record for aLevelIndex with aCoins, its upgrade record at the given levels, and the lobby
    // tutorial already seen unless aTutorSeen is false.
    static Zumbrat::SaveData Record(int aLevelIndex, int aCoins, int aSize = 1, int aTime = 1, int aExp = 1,
                                    bool aTutorSeen = true) {
        Zumbrat::SaveData record;
        record.CurrentLevelIndex = aLevelIndex;
        record.TutorLobbyShowed = aTutorSeen;
        record.Upgrades.front() = Zumbrat::UpgradeData{aLevelIndex, aSize, aTime, aExp, {}};
        record.Currencies.front().Count = aCoins;
        return record;
    }

    static void Seed(const Zumbrat::SaveData& aRecord) {
        SeedSaveVersion(1);
        const nlohmann::ordered_json json = aRecord;
        Platform::PlayerPrefs::SetString(Zumbrat::SaveLoadService::Savekey, json.dump());
    }

    // The stored record, as the next start would read it.
    static Zumbrat::SaveData Stored() {
        const auto json = nlohmann::ordered_json::parse(Platform::PlayerPrefs::GetString(Zumbrat::SaveLoadService::Savekey, "{}"));
        return json.get<Zumbrat::SaveData>();
    }

    // Starts the game on aRecord and runs to its first lobby.
    void StartInLobby(const Zumbrat::SaveData& aRecord) {
        Seed(aRecord);
        LoadStartScene();
        ASSERT_TRUE(RunUntil([] { return State() == StateEnum::LobbyState; }, 300)) << "no lobby";
        Take();
    }

    void Take() {
        const auto services = Hivekit::Core::KivEngine::Get<Zumbrat::Services>();
        wallet = services->Get<Zumbrat::WalletService>();
        upgrades = services->Get<Zumbrat::UpgardeSkillsService>();
        provider = services->Get<Zumbrat::LevelProvider>();
        timer = services->Get<Zumbrat::LevelTimeService>();
        saver = services->Get<Zumbrat::SaveLoadService>();
        lobby = Menu()->Get<Zumbrat::LobbyViewController>();
        walletView = Menu()->Get<Zumbrat::WalletViewController>();
        complete = Menu()->Get<Zumbrat::CompleteViewController>();
    }

    static void Frames(int aCount) {
        for (int i = 0; i < aCount; ++i) Platform::PlayerLoop::RunFrame(kFrame);
    }

    // The current level's price table (the loaded asset, shared by the level while it runs).
    Zumbrat::PriceConfig& Prices() const { return *provider->LevelComponent()->PriceConfig; }
    int Coins() const { return wallet->GetCoins(); }
    // The saved balance and the panel's counter, as a start with that balance would show them.
    void SetCoins(int aCoins) const {
        saver->GetCurrencyData(Zumbrat::Currency::Coins)->Count = aCoins;
        walletView->SetCurrency(Zumbrat::Currency::Coins, aCoins);
    }
    int CounterShows() const { return walletView->CounterOf(Zumbrat::Currency::Coins)->Count(); }

    std::shared_ptr<Zumbrat::WalletService> wallet;
    std::shared_ptr<Zumbrat::UpgardeSkillsService> upgrades;
    std::shared_ptr<Zumbrat::LevelProvider> provider;
    std::shared_ptr<Zumbrat::LevelTimeService> timer;
    std::shared_ptr<Zumbrat::SaveLoadService> saver;
    std::shared_ptr<Zumbrat::LobbyViewController> lobby;
    std::shared_ptr<Zumbrat::WalletViewController> walletView;
    std::shared_ptr<Zumbrat::CompleteViewController> complete;
};

} // namespace EconomyKit
