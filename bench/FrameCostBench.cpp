// What a frame costs while a level is played, headless, with the null renderer installed the way
// the program installs it for --headless:
//   - the whole frame on the largest shipped level while the creature walks a circle, beside that
//     level's own physics step (the frame should stay within a few physics steps);
//   - a whole level played: start scene, level load, then 60 s of game time walking, as a factor
//     of real time;
//   - the same walking frame on generated levels of 250 to 5000 props (the cost per prop should
//     stay flat). The generated levels are the largest shipped level with its props tiled over a
//     wider ground, written into a copy of the data folder for this program only. Only the props
//     are tiled: the living content (roads and cars, walkers, tipping tables, carousels, gems) is
//     that level's own, once, so the figures measure what each further prop costs.
#include "Scripts/Components/PickItems/Pickable.h"
#include "Scripts/Configs/LevelsPreset.h"
#include "Scripts/Core/GameTypes.h"
#include "Scripts/Core/LevelContentTypes.h"
#include "Scripts/Core/LevelManager.h"
#include "Scripts/StateMachine/StateManager.h"
#include "Scripts/UI/Controllers/ScriptedPointerDrag.h"

#include "Platform/Core/Context.h"
#include "Platform/Core/Time.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/Loading/Resources.h"
#include "Platform/Loading/SceneLoader.h"
#include "Platform/Log/Debug.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Physics/Physics.h"
#include "Platform/Render/NullRenderer.h"
#include "Platform/Render/Renderer.h"
#include "Platform/Render/SceneRenderer.h"
#include "Platform/Resources/AssetRoot.h"
#include "Platform/Scene/BehaviourRegistry.h"
#include "Platform/Scene/SceneManager.h"

#include "ShippedLevels.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <string>

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr glm::ivec2 kDrawable{1280, 720};

// A copy of the data folder that also holds the generated levels; removed at exit.
class GeneratedAssets {
public:
    static GeneratedAssets& Get() {
        static GeneratedAssets assets;
        return assets;
    }
    const std::filesystem::path& root() const { return _root; }

    // The scene name of a level with aProps props, written on first use; empty on failure.
    std::string LevelWithProps(int aProps) {
        const std::string name = "Bench_Props_" + std::to_string(aProps);
        const std::filesystem::path file = _root / Platform::SceneLoader::SceneFile(name);
        if (std::filesystem::exists(file)) return name;
        if (_template.empty() || !Write(file, aProps)) return {};
        return name;
    }

private:
    GeneratedAssets() {
        const std::filesystem::path source = Platform::AssetRoot::Root();
        Zumbrat::RegisterGameTypes(); // the preset names the largest level
        _template = Bench::LargestLevel();
        _root = std::filesystem::temp_directory_path() / ("stubwerk-bench-assets-" + std::to_string(::getpid()));
        std::error_code error;
        std::filesystem::remove_all(_root, error);
        std::filesystem::copy(source, _root, std::filesystem::copy_options::recursive, error);
        if (error) _template.clear();
        _templateFile = _root / Platform::SceneLoader::SceneFile(_template);
    }
    ~GeneratedAssets() {
        std::error_code error;
        std::filesystem::remove_all(_root, error);
    }

    static nlohmann::json* Child(nlohmann::json& aObject, const std::string& aName) {
        if (!aObject.contains("children")) return nullptr;
        for (auto& child : aObject["children"]) {
            if (child.value("name", std::string()) == aName) return &child;
        }
        return nullptr;
    }

    // The template level with its props tiled: tile 0 is the original layout (cut to aProps),
    // further tiles are copies shifted by whole tile widths, each on its own copy of the ground.
    // The "Living" group is left as the level has it, in tile 0 only.
    bool Write(const std::filesystem::path& aFile, int aProps) const {
        std::ifstream in(_templateFile);
        nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
        if (scene.is_discarded() || !scene.contains("roots") || scene["roots"].empty()) return false;
        nlohmann::json* world = Child(scene["roots"][0], "World");
        nlohmann::json* props = world ? Child(*world, "Props") : nullptr;
        nlohmann::json* ground = world ? Child(*world, "Ground") : nullptr;
        if (!props || !ground || (*props)["children"].empty()) return false;
        const nlohmann::json originals = (*props)["children"];
        float extent = 0.0f;
        for (const auto& p : originals) {
            extent = std::max({extent, std::abs(p["position"][0].get<float>()), std::abs(p["position"][2].get<float>())});
        }
        const float tile = 2.0f * extent + 20.0f;
        const int perTile = static_cast<int>(originals.size());
        const int tiles = (aProps + perTile - 1) / perTile;
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(tiles))));
        nlohmann::json out = nlohmann::json::array();
        for (int i = 0; i < aProps; ++i) {
            const int t = i / perTile;
            nlohmann::json p = originals[static_cast<std::size_t>(i % perTile)];
            p["name"] = p["name"].get<std::string>() + " #" + std::to_string(t);
            p["position"][0] = p["position"][0].get<float>() + static_cast<float>(t % side) * tile;
            p["position"][2] = p["position"][2].get<float>() + static_cast<float>(t / side) * tile;
            out.push_back(std::move(p));
        }
        (*props)["children"] = std::move(out);
        // One ground piece per tile, each the size of the original ground: Bullet keeps its
        // contacts steady on boxes of the sizes the levels use.
        const nlohmann::json original = *ground;
        for (int t = 1; t < tiles; ++t) {
            nlohmann::json piece = original;
            piece["name"] = "Ground #" + std::to_string(t);
            piece["position"][0] = piece["position"][0].get<float>() + static_cast<float>(t % side) * tile;
            piece["position"][2] = piece["position"][2].get<float>() + static_cast<float>(t / side) * tile;
            (*world)["children"].push_back(std::move(piece));
        }
        if (nlohmann::json* walls = Child(*world, "Walls")) (*walls)["children"] = nlohmann::json::array();
        std::ofstream file(aFile);
        file << scene.dump();
        return static_cast<bool>(file);
    }

    std::filesystem::path _root;
    std::filesystem::path _templateFile;
    std::string _template;
};

StateEnum GameState() {
    const auto states = Platform::SceneManager::FindObjectOfType<Zumbrat::StateManager>();
    return states ? states->CurrentStateName() : StateEnum::Empty;
}

// The program's headless set-up and frame: the null renderer installed, the pointer dragged round
// a circle from the first frame (the press in the lobby starts play), then the frame step.
class HeadlessGame {
public:
    explicit HeadlessGame(std::filesystem::path aAssets = {}) : _assets(std::move(aAssets)) {}
    ~HeadlessGame() { Platform::Context::Current().Reset(); }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Start scene to the lobby, then aLevel loaded in place of the first one. aLevel empty: the
    // largest shipped level. False with aError set on failure.
    bool Start(std::string aLevel, std::string& aError) {
        // One seed unless the caller gives another, so two builds play the same walk (the
        // game's shuffles and the props' scatter draw from it).
        ::setenv("STUBWERK_SEED", "3", 0);
        Platform::Context::Current().Reset();
        Platform::Debug::SetEchoToStderr(false);
        if (!_assets.empty()) Platform::AssetRoot::SetOverride(_assets);
        Zumbrat::RegisterGameTypes();
        Zumbrat::RegisterLevelContentTypes();
        Platform::SceneRenderer::Install(_renderer, [] { return kDrawable; });
        if (aLevel.empty()) aLevel = Bench::LargestLevel();
        _level = aLevel;
        Platform::SceneLoader::LoadStartScene("Main");
        for (int i = 0; i < 600 && GameState() != StateEnum::LobbyState; ++i) Platform::PlayerLoop::RunFrame(kFrame);
        const auto manager = Platform::SceneManager::FindObjectOfType<Zumbrat::LevelManager>();
        if (aLevel.empty() || !manager || GameState() != StateEnum::LobbyState) {
            aError = "the game did not reach the lobby";
            return false;
        }
        bool loaded = false;
        _levelStart = std::chrono::steady_clock::now();
        manager->UnloadCurrentAndLoad(aLevel);
        manager->OnLoaded([&loaded] { loaded = true; });
        for (int i = 0; i < 600 && !loaded; ++i) Platform::PlayerLoop::RunFrame(kFrame);
        if (!loaded) {
            aError = "the level did not load: " + aLevel;
            return false;
        }
        for (int i = 0; i < 60; ++i) Platform::PlayerLoop::RunFrame(kFrame);
        return GameState() == StateEnum::LobbyState || (aError = "no lobby after the level load", false);
    }

    // One frame of the program's headless loop with the scripted drag.
    void Frame() {
        if (const auto event = _drag.EventFor(_frame, kDrawable))
            Platform::UI::EventSystem::Feed(std::span<const Platform::WindowEvent>(&*event, 1));
        Platform::PlayerLoop::RunFrame(kFrame);
        ++_frame;
    }

    // Walks until play has run aFrames frames; false if play never started.
    bool Walk(int aFrames) {
        for (int i = 0; i < aFrames; ++i) Frame();
        return GameState() == StateEnum::PlayState;
    }

    // Runs frames until play has started, at most aFrames; false if it never did.
    bool UntilPlay(int aFrames) {
        for (int i = 0; i < aFrames && GameState() != StateEnum::PlayState; ++i) Frame();
        return GameState() == StateEnum::PlayState;
    }

    // Plays aFrames frames; false if play never started. The level's timer may end play before
    // the last frame (time-up, the jump, the boss), which is still the level played.
    bool Play(int aFrames) {
        bool played = false;
        for (int i = 0; i < aFrames; ++i) {
            Frame();
            played = played || GameState() == StateEnum::PlayState;
        }
        return played;
    }

    const std::string& level() const { return _level; }
    // When Start began loading the level (after the start scene reached the lobby).
    std::chrono::steady_clock::time_point levelStart() const { return _levelStart; }

    void Describe(benchmark::State& aState) const {
        aState.SetLabel(_level);
        aState.counters["renderers"] = static_cast<double>(Platform::Renderer::Enabled().size());
        aState.counters["behaviours"] = static_cast<double>(Platform::BehaviourRegistry::RegisteredCount());
        aState.counters["meshes"] = static_cast<double>(_renderer.LastFrameStats().meshes);
        aState.counters["awake"] = static_cast<double>(Platform::Physics::SceneWorld().awakeBodies().size());
    }

private:
    std::filesystem::path _assets;
    Platform::NullRenderer _renderer;
    Zumbrat::ScriptedPointerDrag _drag{0, 1LL << 40};
    long long _frame = 0;
    std::string _level;
    std::chrono::steady_clock::time_point _levelStart;
};

// Times the physics step the frames themselves run: hooks just before and just after the
// step's own place in the fixed-step phase add up the time between them.
class StepClock {
public:
    StepClock() {
        _before = Platform::PlayerLoop::AddHook(
            Platform::LoopPhase::AfterFixedStep, [this] { _start = std::chrono::steady_clock::now(); }, kStepOrder - 1);
        _after = Platform::PlayerLoop::AddHook(
            Platform::LoopPhase::AfterFixedStep,
            [this] {
                _total += std::chrono::steady_clock::now() - _start;
                ++_steps;
            },
            kStepOrder + 1);
    }
    ~StepClock() {
        Platform::PlayerLoop::RemoveHook(_before);
        Platform::PlayerLoop::RemoveHook(_after);
    }
    StepClock(const StepClock&) = delete;
    StepClock& operator=(const StepClock&) = delete;

    // Microseconds of stepping per frame over aFrames frames, and per step.
    double PerFrame(double aFrames) const { return Micros() / std::max(1.0, aFrames); }
    double PerStep() const { return Micros() / std::max<long long>(1, _steps); }

private:
    // The order the physics layer gives its step in the fixed-step phase.
    static constexpr int kStepOrder = -1000;
    double Micros() const { return std::chrono::duration<double, std::micro>(_total).count(); }

    Platform::PlayerLoop::HookId _before = 0;
    Platform::PlayerLoop::HookId _after = 0;
    std::chrono::steady_clock::time_point _start;
    std::chrono::steady_clock::duration _total{};
    long long _steps = 0;
};

// Play for a few laps first, so the legs, camera and props are in their steady walking state.
constexpr int kWarmFrames = 600;

void BM_WalkingFrame_LargestLevel(benchmark::State& aState) {
    HeadlessGame game;
    std::string error;
    if (!game.Start({}, error) || !game.Walk(kWarmFrames)) {
        aState.SkipWithError(error.empty() ? "play did not start" : error.c_str());
        return;
    }
    StepClock steps;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : aState) game.Frame();
    const double frames = static_cast<double>(aState.iterations());
    const double frameMicros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / frames;
    game.Describe(aState);
    // The frame's own physics step: what stepping cost per frame inside the timed frames (the
    // fixed step is 20 ms, so most frames run one step and some none), and the frame beside it.
    aState.counters["step_us_per_frame"] = steps.PerFrame(frames);
    aState.counters["step_us"] = steps.PerStep();
    aState.counters["frame_per_step"] = frameMicros / std::max(1e-9, steps.PerFrame(frames));
    // Game seconds per real second.
    aState.counters["x_real_time"] =
        benchmark::Counter(static_cast<double>(aState.iterations()) * kFrame, benchmark::Counter::kIsRate);
}
// A fixed count keeps the timed frames inside the level's play time (it ends at 30 s, the warm
// frames take 10 s) and makes runs of two builds time the same stretch of the walk.
BENCHMARK(BM_WalkingFrame_LargestLevel)->Unit(benchmark::kMicrosecond)->Iterations(1200);

// The Gameplay frame while the creature eats: the same walk from the start of play, so the
// props along the circle are searched, outlined, pulled in and swallowed during the timed frames.
// "eaten" counts the props gone from the level over the timed frames.
void BM_EatingFrame_LargestLevel(benchmark::State& aState) {
    HeadlessGame game;
    std::string error;
    if (!game.Start({}, error) || !game.UntilPlay(120)) {
        aState.SkipWithError(error.empty() ? "play did not start" : error.c_str());
        return;
    }
    const std::size_t before = Platform::SceneManager::FindObjectsOfType<Zumbrat::Pickable>().size();
    for (auto _ : aState) game.Frame();
    const std::size_t after = Platform::SceneManager::FindObjectsOfType<Zumbrat::Pickable>().size();
    game.Describe(aState);
    aState.counters["eaten"] = static_cast<double>(before - std::min(before, after));
}
BENCHMARK(BM_EatingFrame_LargestLevel)->Unit(benchmark::kMicrosecond)->Iterations(1200);

// The same level's own physics step (sync, Bullet's step, write-back, trigger messages) in the
// state the walk left it in.
void BM_PhysicsStep_LargestLevel(benchmark::State& aState) {
    HeadlessGame game;
    std::string error;
    if (!game.Start({}, error) || !game.Walk(kWarmFrames)) {
        aState.SkipWithError(error.empty() ? "play did not start" : error.c_str());
        return;
    }
    const float step = static_cast<float>(Platform::Time::fixedDeltaTime());
    for (auto _ : aState) Platform::Physics::Simulate(step);
    game.Describe(aState);
}
BENCHMARK(BM_PhysicsStep_LargestLevel)->Unit(benchmark::kMicrosecond);

// A whole level played headless: start scene, largest level, 60 s of walking.
// "x_real_time" counts the whole run, the start scene's boot to the lobby included;
// "level_x_real_time" the level alone: from its load to the last frame.
void BM_PlayLargestLevel60s(benchmark::State& aState) {
    constexpr int kFrames = 3600;
    std::chrono::steady_clock::duration level{};
    for (auto _ : aState) {
        HeadlessGame game;
        std::string error;
        if (!game.Start({}, error) || !game.Play(kFrames)) {
            aState.SkipWithError(error.empty() ? "play did not start" : error.c_str());
            return;
        }
        level += std::chrono::steady_clock::now() - game.levelStart();
    }
    const double gameSeconds = static_cast<double>(aState.iterations()) * kFrames * kFrame;
    aState.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    aState.counters["level_x_real_time"] = gameSeconds / std::max(1e-9, std::chrono::duration<double>(level).count());
}
BENCHMARK(BM_PlayLargestLevel60s)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_WalkingFrame_GeneratedProps(benchmark::State& aState) {
    const int props = static_cast<int>(aState.range(0));
    const std::string level = GeneratedAssets::Get().LevelWithProps(props);
    if (level.empty()) {
        aState.SkipWithError("the generated level could not be written");
        return;
    }
    HeadlessGame game(GeneratedAssets::Get().root());
    std::string error;
    if (!game.Start(level, error) || !game.Walk(kWarmFrames)) {
        aState.SkipWithError(error.empty() ? "play did not start" : error.c_str());
        return;
    }
    for (auto _ : aState) game.Frame();
    game.Describe(aState);
    aState.counters["props"] = props;
}
BENCHMARK(BM_WalkingFrame_GeneratedProps)->Arg(250)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

} // namespace
