// Cost of the durable preferences writes the game makes: one settings-box write (fifteen
// committed entries and a checkpoint) and one save-record write, on the SQLite store.
#include "Platform/Prefs/PlayerPrefs.h"
#include "Scripts/Data/DataExtensions.h"
#include "Scripts/Data/SaveBoxLoader.h"
#include "Scripts/Systems/SaveLoadService.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// The process id keeps two benchmark processes from sharing a store. Whatever an earlier process
// with the same id left behind is removed; a missing directory is no error. The directory is not
// created here.
std::filesystem::path BenchDataDir() {
    auto dir = std::filesystem::temp_directory_path() / ("stubwerk-prefs-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

void BM_SaveBoxWrite(benchmark::State& aState) {
    const auto dir = BenchDataDir();
    Platform::PlayerPrefs::Open(dir);
    Zumbrat::SaveBox& box = Zumbrat::SaveBoxLoader::Load();
    for (auto _ : aState) {
        // Flipping a setting makes every write differ from the one before it.
        box.enableSounds = !box.enableSounds;
        Zumbrat::SaveBoxLoader::Write(box);
    }
    // The store is reset before its directory is removed, so the files are not deleted while it
    // still uses them.
    Platform::PlayerPrefs::Reset();
    Zumbrat::SaveBoxLoader::Reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveBoxWrite)->Unit(benchmark::kMicrosecond);

void BM_SaveRecordWrite(benchmark::State& aState) {
    const auto dir = BenchDataDir();
    Platform::PlayerPrefs::Open(dir);
    Zumbrat::SaveLoadService service;
    // Called by hand because the service is used here without an engine, and before levels are
    // added.
    service.AddedToEngine();
    for (int level = 1; level < 50; ++level) service.AddLevel(level); // a long-played record
    for (auto _ : aState) {
        // The changed count gives each save new content.
        ++service.GetCurrencyData(Zumbrat::Currency::Coins)->Count;
        service.Save();
    }
    Platform::PlayerPrefs::Reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveRecordWrite)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// Serialises a record with 49 upgrades and touches no store, which shows how much of a save is
// JSON work alone.
void BM_SaveRecordToJson(benchmark::State& aState) {
    Zumbrat::SaveData data;
    for (int level = 1; level < 50; ++level) data.Upgrades.push_back({level, 2, 3, 4, {1.5f, 1.5f, 1.5f}});
    for (auto _ : aState) benchmark::DoNotOptimize(Zumbrat::DataExtensions::ToJson(data));
}
BENCHMARK(BM_SaveRecordToJson)->Unit(benchmark::kMicrosecond);

} // namespace
