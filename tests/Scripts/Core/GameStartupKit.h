#pragma once
// Runs the real start scene in-process on an in-memory preferences store, one 1/64 s frame at a
// time, with helpers to seed the store and to find the start-up's objects.
#include "Libraries/FenwoldGames/Sdk/LocalAnalyticsSdk.h"
#include "Libraries/FenwoldGames/Sdk/ServiceSdks.h"
#include "Libraries/FenwoldGames/Stats/Adapters/GameAnalyticsAdapter.h"
#include "Libraries/FenwoldGames/Stats/StatsWrapper.h"
#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Platform/Core/Time.h"
#include "Platform/Loading/SceneLoader.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Prefs/PlayerPrefs.h"
#include "Platform/Scene/AsyncOperation.h"
#include "Platform/Scene/SceneManager.h"
#include "Scripts/Core/Game.h"
#include "Scripts/Core/GameTypes.h"
#include "Scripts/Core/LevelManager.h"
#include "Scripts/Data/DataJson.h"
#include "Scripts/Data/SaveBoxLoader.h"
#include "Scripts/Data/SaveData.h"
#include "Scripts/StateMachine/StateManager.h"
#include "Scripts/Systems/Menu.h"
#include "Scripts/Systems/SaveLoadService.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace GameStartupKit {

constexpr double kFrame = 1.0 / 64.0;

class GameFixture : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        Zumbrat::RegisterGameTypes();
    }

    // The stored settings box as an older or newer build would have left it.
    static void SeedSaveVersion(int aVersion) {
        Zumbrat::SaveBox box;
        box.saveVersion = aVersion;
        Zumbrat::SaveBoxLoader::Write(box);
        Zumbrat::SaveBoxLoader::Reset(); // the game reads it from the store, as on a fresh start
    }

    static void SeedLevelIndex(int aIndex) {
        Zumbrat::SaveData record;
        record.CurrentLevelIndex = aIndex;
        const nlohmann::ordered_json json = record;
        Platform::PlayerPrefs::SetString(Zumbrat::SaveLoadService::Savekey, json.dump());
    }

    void LoadStartScene() {
        _startScene = Platform::SceneLoader::LoadStartScene("Main");
        ASSERT_TRUE(RunUntil([] { return Game() && Game()->started(); }, 8)) << "the start scene did not start";
    }

    // Runs frames until aDone holds (checked after each frame); false when it never did.
    static bool RunUntil(const std::function<bool()>& aDone, int aMaxFrames) {
        for (int i = 0; i < aMaxFrames; ++i) {
            Platform::PlayerLoop::RunFrame(kFrame);
            if (aDone()) return true;
        }
        return false;
    }

    // Every event tracked so far as the analytics service sees it (design ids): those that
    // reached it, then those still waiting in the queue.
    static std::vector<std::string> Tracked() {
        std::vector<std::string> ids = dynamic_cast<Zumbrat::LocalAnalyticsSdk&>(Zumbrat::ServiceSdks::Analytics()).Sink();
        for (const auto& item : Zumbrat::StatsWrapper::Pending()) {
            ids.push_back(item.properties ? Zumbrat::GameAnalyticsAdapter::DesignId(item.id, *item.properties) : item.id);
        }
        return ids;
    }

    static Platform::Ref<Zumbrat::Game> Game() { return Platform::SceneManager::FindObjectOfType<Zumbrat::Game>(); }
    static StateEnum State() { return Game()->StateManager_->CurrentStateName(); }
    static std::shared_ptr<Zumbrat::Menu> Menu() { return Hivekit::Core::KivEngine::Get<Zumbrat::Menu>(); }

    // Index of the first captured message containing aText; -1 when none does.
    int IndexOf(const std::string& aText) const {
        for (std::size_t i = 0; i < logs.size(); ++i)
            if (logs[i].message.find(aText) != std::string::npos) return static_cast<int>(i);
        return -1;
    }

    std::shared_ptr<Platform::AsyncOperation> _startScene;
};

} // namespace GameStartupKit
