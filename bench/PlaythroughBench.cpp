// A whole level played headless by the scripted player on the largest shipped level: from its
// lobby through eating, time-up, the jump and the boss fight to the next level's lobby. Reported
// as wall time beside the simulated time; "real_time_factor" is simulated seconds per wall second.
#include "ScriptedPlayer.h"
#include "ShippedLevels.h"

#include "Scripts/Configs/LevelsPreset.h"
#include "Scripts/Core/GameTypes.h"
#include "Scripts/Core/LevelContentTypes.h"
#include "Scripts/Data/DataJson.h"
#include "Scripts/Data/SaveData.h"
#include "Scripts/StateMachine/StateManager.h"
#include "Scripts/Systems/SaveLoadService.h"

#include "Platform/Core/Context.h"
#include "Platform/Loading/Resources.h"
#include "Platform/Loading/SceneLoader.h"
#include "Platform/Log/Debug.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Prefs/PlayerPrefs.h"
#include "Platform/Scene/SceneManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Returns -1 both when the preset does not load and when none of its levels uses the scene, so the
// caller needs a single test. With duplicates the first match wins.
int LevelIndexOf(const std::string& aScene) {
    const auto preset = Platform::Resources::Load<Zumbrat::LevelsPreset>(Bench::kLevelsPreset);
    if (!preset) return -1;
    for (std::size_t i = 0; i < preset->levels.size(); ++i)
        if (preset->levels[i].sceneName == aScene) return static_cast<int>(i);
    return -1;
}

void BM_ScriptedPlayerWholeLargestLevel(benchmark::State& aState) {
    for (auto _ : aState) {
        // Loading and the way to the lobby stay outside the benchmark's time; the clock runs only
        // while the level is played.
        aState.PauseTiming();
        Platform::Context::Current().Reset();
        Platform::Debug::SetEchoToStderr(false);
        Zumbrat::RegisterGameTypes();
        Zumbrat::RegisterLevelContentTypes();
        const std::string level = Bench::LargestLevel();
        const int index = LevelIndexOf(level);
        if (index < 0) {
            // SkipWithError only marks the run as failed and does not leave the loop, hence the
            // break after it here and below.
            aState.SkipWithError("no shipped level");
            break;
        }
        // A default record with only the level changed is stored before the start scene loads, so
        // the game finds it as its save and opens on the largest level.
        Zumbrat::SaveData record;
        record.CurrentLevelIndex = index;
        const nlohmann::ordered_json json = record;
        Platform::PlayerPrefs::SetString(Zumbrat::SaveLoadService::Savekey, json.dump());
        Platform::SceneLoader::LoadStartScene("Main");
        Platform::Ref<Zumbrat::StateManager> states;
        // Allows 600 frames, 10 simulated seconds. The manager is looked up after each frame until
        // it exists, and the null test comes first in the condition because the early frames have
        // none.
        for (int frame = 0; frame < 600 && !(states && states->CurrentStateName() == StateEnum::LobbyState); ++frame) {
            Platform::PlayerLoop::RunFrame(kFrame);
            if (!states) states = Platform::SceneManager::FindObjectOfType<Zumbrat::StateManager>();
        }
        // The loop also ends when its frames run out, so both conditions are tested again before
        // the player is given the manager.
        if (!states || states->CurrentStateName() != StateEnum::LobbyState) {
            aState.SkipWithError("the game did not reach the lobby");
            break;
        }
        Playthrough::ScriptedPlayer player(states);
        aState.ResumeTiming();

        // Until the lobby comes back after the level's end (at most 10 simulated minutes).
        const auto start = std::chrono::steady_clock::now();
        bool ended = false;
        int frames = 0;
        for (; frames < 36000; ++frames) {
            // Read before the player acts, so that a change of state made within this one frame is
            // seen as a step from the old state to the new.
            const StateEnum before = states->CurrentStateName();
            player.Act();
            Platform::PlayerLoop::RunFrame(kFrame);
            // Only a return to the lobby from a state other than lobby or play counts as the end.
            // Waiting in the lobby does not match, nor does a frame that starts in play and
            // finishes in the lobby.
            if (before != StateEnum::LobbyState && before != StateEnum::PlayState &&
                states->CurrentStateName() == StateEnum::LobbyState) {
                ended = true;
                break;
            }
        }
        // Taken from a separate clock because the counters need the value inside the loop. For
        // example, 1800 frames are 30 simulated seconds; if they take 2 s of wall time, the factor
        // is 15.
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        aState.PauseTiming();
        if (!ended) {
            aState.SkipWithError("the level did not end");
            break;
        }
        const double simulated = frames * kFrame;
        aState.counters["simulated_s"] = simulated;
        aState.counters["wall_s"] = wall;
        aState.counters["real_time_factor"] = simulated / wall;
        aState.SetLabel(level);
        Platform::Context::Current().Reset();
        aState.ResumeTiming();
    }
}
// One iteration, because each one loads the game and plays a whole level.
BENCHMARK(BM_ScriptedPlayerWholeLargestLevel)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
