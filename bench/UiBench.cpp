// The UI pass on a HUD-sized tree: building the draw list of a frame (layout of every rect, nine-
// slice panels, bars, a masked popup, labels with tags) and handing it to the recording renderer,
// headless; the same tree drawn by the GLES UI renderer in a 1280 x 720 window beside an empty
// frame; and the UI pass's share of the game's own frame on the first level in play, with the
// shipped HUD and the held stick (the window ones are skipped without a display). Once warm a
// frame allocates nothing (tests/Platform/UIAllocation checks it).
#include "FirstLevelWindow.h"

#include "Platform/Core/Context.h"
#include "Platform/Render/CameraView.h"
#include "Platform/Render/FontAtlas.h"
#include "Platform/Render/GlesRenderer.h"
#include "Platform/Render/SceneRenderer.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/GlesUiRenderer.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Mask.h"
#include "Platform/UI/RecordingUiRenderer.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/UiFactory.h"
#include "Platform/UI/UiPass.h"
#include "Platform/Window/SdlWindow.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace Platform;
using namespace Platform::UI;

namespace {

Ref<Image> AddImage(RectTransform& aParent, const std::string& aName, const RectSpec& aSpec, ImageType aType = ImageType::Simple) {
    auto rect = UiFactory::CreateRect(aName, aParent, aSpec);
    auto image = rect->gameObject().AddComponent<Image>();
    image->setType(aType);
    auto sprite = Ref<Sprite>(std::make_shared<Sprite>());
    sprite->rect = {0.0f, 0.0f, 64.0f, 64.0f};
    sprite->border = {16.0f, 16.0f, 16.0f, 16.0f};
    image->setSprite(sprite);
    return image;
}

Ref<Label> AddLabel(RectTransform& aParent, const std::string& aName, const std::string& aText, const RectSpec& aSpec) {
    auto rect = UiFactory::CreateRect(aName, aParent, aSpec);
    auto label = rect->gameObject().AddComponent<Label>();
    label->setText(aText);
    return label;
}

// About what the gameplay HUD shows at once: a top bar with the level, the experience bar and
// its two counts, the timer panel, the item count, the boss bar, six floating texts, the stick
// (base and knob), the shoot button and a masked time-up popup with two buttons.
void BuildHud() {
    auto canvas = UiFactory::CreateOverlayCanvas("Canvas", {1280.0f, 720.0f}, 0.5f);
    RectTransform& root = canvas->rectTransform();
    auto top = AddImage(root, "TopBar", {{0.0f, 1.0f}, {1.0f, 1.0f}, {-40.0f, 96.0f}, {0.0f, -20.0f}, {0.5f, 1.0f}}, ImageType::Sliced);
    AddLabel(top->rectTransform(), "Level", "LV.<b>4</b>", {{0.0f, 0.5f}, {0.0f, 0.5f}, {160.0f, 60.0f}, {100.0f, 0.0f}});
    auto bar = AddImage(top->rectTransform(), "Bar", {{0.5f, 0.5f}, {0.5f, 0.5f}, {520.0f, 36.0f}}, ImageType::Sliced);
    auto fill = AddImage(bar->rectTransform(), "Fill", {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}}, ImageType::Sliced);
    auto slider = bar->gameObject().AddComponent<Slider>();
    slider->fillRect = RefTo(fill->rectTransform());
    slider->setMaxValue(40.0f);
    slider->setValue(13.0f);
    AddLabel(bar->rectTransform(), "Current", "13", {{0.0f, 0.5f}, {0.0f, 0.5f}, {80.0f, 36.0f}, {-50.0f, 0.0f}});
    AddLabel(bar->rectTransform(), "Target", "40", {{1.0f, 0.5f}, {1.0f, 0.5f}, {80.0f, 36.0f}, {50.0f, 0.0f}});
    auto timer = AddImage(root, "TimerPanel", {{0.5f, 1.0f}, {0.5f, 1.0f}, {220.0f, 80.0f}, {0.0f, -130.0f}}, ImageType::Sliced);
    AddLabel(timer->rectTransform(), "Timer", "01:30", {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}});
    AddLabel(root, "Items", "<color=#FFD040>x</color> 24", {{1.0f, 1.0f}, {1.0f, 1.0f}, {200.0f, 60.0f}, {-140.0f, -140.0f}});
    auto boss = AddImage(root, "BossBar", {{0.5f, 1.0f}, {0.5f, 1.0f}, {600.0f, 30.0f}, {0.0f, -220.0f}}, ImageType::Sliced);
    AddLabel(boss->rectTransform(), "BossHealth", "25.00%", {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}});
    for (int i = 0; i < 6; ++i) {
        auto text = AddLabel(root, "Float" + std::to_string(i), "+1.50", {{0.5f, 0.5f}, {0.5f, 0.5f}, {160.0f, 50.0f}, {40.0f * i, 60.0f}});
        text->gameObject().AddComponent<CanvasGroup>()->alpha = 0.6f;
    }
    auto stick = AddImage(root, "StickBase", {{0.0f, 0.0f}, {0.0f, 0.0f}, {240.0f, 240.0f}, {200.0f, 200.0f}});
    AddImage(stick->rectTransform(), "Knob", {{0.5f, 0.5f}, {0.5f, 0.5f}, {110.0f, 110.0f}, {30.0f, 10.0f}});
    auto shoot = AddImage(root, "Shoot", {{1.0f, 0.0f}, {1.0f, 0.0f}, {180.0f, 180.0f}, {-180.0f, 180.0f}});
    AddLabel(shoot->rectTransform(), "ShootText", "FIRE", {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}});
    auto popup = AddImage(root, "Popup", {{0.5f, 0.5f}, {0.5f, 0.5f}, {560.0f, 360.0f}}, ImageType::Sliced);
    popup->gameObject().AddComponent<Mask>();
    AddLabel(popup->rectTransform(), "PopupTitle", "<size=48>TIME UP</size>", {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 90.0f}, {0.0f, -60.0f}});
    for (int i = 0; i < 2; ++i) {
        auto button = AddImage(popup->rectTransform(), "Button" + std::to_string(i),
                               {{0.5f, 0.0f}, {0.5f, 0.0f}, {220.0f, 80.0f}, {i == 0 ? -120.0f : 120.0f, 70.0f}}, ImageType::Sliced);
        AddLabel(button->rectTransform(), "Caption" + std::to_string(i), i == 0 ? "NO THANKS" : "+15 s", {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}});
    }
}

void BM_UiPassBuildAndRecord_Hud(benchmark::State& aState) {
    Context context;
    BuildHud();
    RecordingUiRenderer recorder;
    UiDrawList list;
    for (int i = 0; i < 3; ++i) {
        UiPass::Build(list, {1280.0f, 720.0f});
        recorder.Draw(list);
    }
    for (auto _ : aState) {
        UiPass::Build(list, {1280.0f, 720.0f});
        recorder.Draw(list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    aState.counters["commands"] = static_cast<double>(list.commands.size());
    aState.counters["quads"] = static_cast<double>(list.indices.size() / 6);
}
BENCHMARK(BM_UiPassBuildAndRecord_Hud)->Unit(benchmark::kMicrosecond);

// The GLES frame with and without the HUD (range 0: empty frame, 1: with the UI pass).
void BM_UiPassGles_1280x720(benchmark::State& aState) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display || FontAtlas::FindDefaultFont().empty()) {
        aState.SkipWithError("needs a display and the UI font");
        return;
    }
    Context context;
    SdlWindow window;
    WindowSettings settings;
    settings.vsync = false;
    settings.hidden = true;
    settings.samples = 0;
    if (!window.Open(settings)) {
        aState.SkipWithError("no window");
        return;
    }
    auto renderer = GlesRenderer::Create();
    auto ui = GlesUiRenderer::Create();
    if (!renderer || !ui) {
        aState.SkipWithError("no GLES context");
        return;
    }
    const bool withUi = aState.range(0) != 0;
    if (withUi) BuildHud();
    UiDrawList list;
    PixelBuffer pixels;
    CameraView camera;
    for (auto _ : aState) {
        renderer.value()->BeginFrame(1280, 720);
        renderer.value()->SubmitCamera(camera);
        renderer.value()->EndFrame();
        if (withUi) {
            UiPass::Build(list, {1280.0f, 720.0f});
            ui.value()->Draw(list);
        }
        // Reading a pixel back waits for the frame to be drawn, so the time is the GPU's too.
        renderer.value()->ReadPixels(pixels);
    }
    ui.value().reset();
    renderer.value().reset();
    window.Close();
}
BENCHMARK(BM_UiPassGles_1280x720)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(30);

double Median(std::vector<double> aValues) {
    if (aValues.empty()) return 0.0;
    std::nth_element(aValues.begin(), aValues.begin() + static_cast<std::ptrdiff_t>(aValues.size() / 2), aValues.end());
    return aValues[aValues.size() / 2];
}

// The game's own frame (the player loop's whole step: simulation, the scene renderer, the UI
// pass; waited for by a read-back, then swapped) on the first shipped level in play, the HUD and
// a held stick showing. Each iteration steps two frames, one with the UI pass and one with it
// skipped, in alternating order, so each pair sees the same machine; the counters are the
// medians of the two frames (ms) and of each pair's share of the frame that the UI pass takes.
void BM_GameFrameUiShare_1280x720(benchmark::State& aState) {
    Bench::RealBackend gl;
    if (!Bench::StartFirstLevelInWindow(gl, aState)) return;
    const auto drawableSize = [] { return glm::ivec2(Bench::kWindowWidth, Bench::kWindowHeight); };
    SceneRenderer::Install(*gl.renderer, drawableSize);
    auto step = [] { PlayerLoop::RunFrame(1.0 / 60.0); };
    // A tap on the lobby starts play; a finger goes down low on the left and pushes the stick up.
    EventSystem::PointerDown(0, {640.0f, 360.0f});
    step();
    EventSystem::PointerUp(0, {640.0f, 360.0f});
    step();
    if (Bench::CurrentState() != StateEnum::PlayState) {
        aState.SkipWithError("the tap did not start play");
        SceneRenderer::Uninstall();
        return;
    }
    EventSystem::PointerDown(0, {300.0f, 220.0f});
    step();
    EventSystem::PointerMove(0, {300.0f, 290.0f});
    UiPass::Install(*gl.uiRenderer, drawableSize);
    PixelBuffer sync;
    for (int i = 0; i < 10; ++i) step(); // warm: every buffer at its working size

    auto timedFrame = [&](bool aWithUi) {
        if (aWithUi) UiPass::Install(*gl.uiRenderer, drawableSize);
        else UiPass::Uninstall();
        const auto start = std::chrono::steady_clock::now();
        step();
        gl.renderer->ReadPixels(sync);
        gl.window.SwapBuffers();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    std::vector<double> with, without, shares;
    const auto planned = static_cast<std::size_t>(aState.max_iterations);
    with.reserve(planned);
    without.reserve(planned);
    shares.reserve(planned);
    bool uiFirst = true;
    for (auto _ : aState) {
        const double a = timedFrame(uiFirst);
        const double b = timedFrame(!uiFirst);
        const double withUi = uiFirst ? a : b;
        const double withoutUi = uiFirst ? b : a;
        with.push_back(withUi);
        without.push_back(withoutUi);
        shares.push_back(withUi > 0.0 ? (withUi - withoutUi) / withUi : 0.0);
        uiFirst = !uiFirst;
    }
    UiPass::Uninstall();
    SceneRenderer::Uninstall();
    aState.counters["frame_ms_hud"] = Median(with);
    aState.counters["frame_ms_no_ui"] = Median(without);
    aState.counters["ui_share_pct"] = 100.0 * Median(shares);
    aState.counters["ui_commands"] = static_cast<double>(UiPass::lastList().commands.size());
}
BENCHMARK(BM_GameFrameUiShare_1280x720)->Unit(benchmark::kMillisecond)->Iterations(60);

} // namespace
