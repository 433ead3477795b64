// Render-side costs: CPU ribbon building for legs and tentacles, null-renderer submission, and
// (with a display) whole GLES frames at 1280x720, empty beside a scene-sized load.
#include "Platform/Render/GlesRenderer.h"
#include "Platform/Render/NullRenderer.h"
#include "Platform/Render/RenderMath.h"
#include "Platform/Render/RibbonBuilder.h"
#include "Platform/Window/SdlWindow.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace Platform;

namespace {

std::vector<std::vector<glm::vec3>> MakeArcs(int aLines, int aPoints) {
    std::vector<std::vector<glm::vec3>> lines(static_cast<std::size_t>(aLines));
    for (int l = 0; l < aLines; ++l)
        for (int p = 0; p < aPoints; ++p) {
            const float t = static_cast<float>(p) / static_cast<float>(aPoints - 1);
            const float a = static_cast<float>(l) * 0.1f;
            lines[static_cast<std::size_t>(l)].push_back({std::cos(a) * 3.0f * t, 2.0f * std::sin(3.14159f * t), std::sin(a) * 3.0f * t});
        }
    return lines;
}

void BM_BuildRibbons_64Lines32Points(benchmark::State& aState) {
    const auto lines = MakeArcs(64, 32);
    // Holds all 64 ribbons and is allocated once, so the timed loop does not pay for the output
    // buffer. The size must follow MakeArcs' arguments: more lines or points there need more room
    // here.
    std::vector<RibbonVertex> out(RibbonVertexCount(32) * 64);
    const RibbonEye eye{{0.0f, 10.0f, -10.0f}, glm::normalize(glm::vec3(0, -1, 1)), false};
    LineDraw draw;
    draw.startWidth = 0.3f;
    draw.endWidth = 0.1f;
    draw.gradient = Gradient::Linear({1, 0, 0, 1}, {0, 0, 1, 1});
    for (auto _ : aState) {
        std::size_t offset = 0;
        for (const auto& line : lines) {
            draw.points = line;
            // The returned vertex count moves the offset on, so ribbons lie one after another and
            // each call sees only the room that is left.
            offset += BuildRibbon(draw, eye, std::span<RibbonVertex>(out).subspan(offset));
        }
        benchmark::DoNotOptimize(out.data());
        // Together with the line above, makes the compiler treat the vertices as read, so it
        // cannot drop the writes.
        benchmark::ClobberMemory();
    }
    aState.SetItemsProcessed(aState.iterations() * 64);
}
BENCHMARK(BM_BuildRibbons_64Lines32Points);

void BM_NullRendererSubmit_5000Meshes(benchmark::State& aState) {
    NullRenderer renderer;
    const MeshHandle box = renderer.Primitive(PrimitiveShape::Box);
    MeshDraw draw{box, glm::mat4(1.0f), glm::vec4(1.0f)};
    for (auto _ : aState) {
        renderer.BeginFrame(1280, 720);
        renderer.SubmitCamera(CameraView{});
        for (int i = 0; i < 5000; ++i) {
            // Column 3 of a glm matrix is the translation, so each mesh differs from the last in
            // its x position without a matrix being rebuilt.
            draw.model[3].x = static_cast<float>(i);
            renderer.SubmitMesh(draw);
        }
        renderer.EndFrame();
        benchmark::DoNotOptimize(renderer.LastFrameStats().meshes);
    }
    aState.SetItemsProcessed(aState.iterations() * 5000);
}
BENCHMARK(BM_NullRendererSubmit_5000Meshes);

// --- Real backend; skipped without a display ---
struct GlesSetup {
    // Declared before the renderer, so the window is constructed first and destroyed last; the
    // renderer's GL objects need the window's context at both ends.
    SdlWindow window;
    std::unique_ptr<GlesRenderer> renderer;
    bool ok = false;
    GlesSetup() {
        const char* display = std::getenv("DISPLAY");
        // Any early return leaves ok false, which the caller checks before it uses the renderer.
        if (!display || !*display) return;
        WindowSettings s;
        s.width = 1280;
        s.height = 720;
        // With vsync on, a swap could wait for the display, up to about 16.7 ms at 60 Hz, and hide
        // the cost of the frame itself.
        s.vsync = false;
        s.resizable = false;
        if (!window.Open(s)) return;
        // Must follow a successful Open, which provides the window to render into. A failed
        // creation leaves the pointer null, and so ok false.
        if (auto created = GlesRenderer::Create()) renderer = std::move(created).value();
        ok = renderer != nullptr;
    }
    ~GlesSetup() { renderer.reset(); }
};

void GlesFrame(benchmark::State& aState, bool aScene) {
    GlesSetup gl;
    if (!gl.ok) {
        aState.SkipWithError("no display for the GLES backend");
        return;
    }
    // Built for both variants but outside the timed loop, so the empty frame does not pay for it.
    const auto arcs = MakeArcs(64, 51);
    CameraView camera;
    camera.position = {0.0f, 12.0f, -18.0f};
    camera.rotation = glm::angleAxis(glm::radians(35.0f), glm::vec3(1, 0, 0));
    PixelBuffer sync;
    for (auto _ : aState) {
        gl.renderer->BeginFrame(1280, 720);
        gl.renderer->SubmitCamera(camera);
        if (aScene) {
            gl.renderer->SubmitMesh({gl.renderer->Primitive(PrimitiveShape::Plane), glm::mat4(4.0f), {0.4f, 0.7f, 0.3f, 1}});
            for (int i = 0; i < 300; ++i) {
                // Lays the 300 props out in 15 rows of 20, 2 units apart: x runs from -20 to 18
                // and z from -10 to 18. Prop 45 is column 5 of row 2, at (-10, 0.5, -6).
                const glm::vec3 p(static_cast<float>(i % 20) * 2.0f - 20.0f, 0.5f, static_cast<float>(i / 20) * 2.0f - 10.0f);
                // Odd props are boxes and even ones spheres, 150 of each, so the mesh changes with
                // every submission.
                gl.renderer->SubmitMesh({gl.renderer->Primitive(i % 2 ? PrimitiveShape::Box : PrimitiveShape::Sphere),
                                         RenderMath::TRS(p, {1, 0, 0, 0}, glm::vec3(1.0f)), {0.8f, 0.3f, 0.2f, 1}});
            }
            LineDraw line;
            line.startWidth = 0.3f;
            line.endWidth = 0.1f;
            for (const auto& arc : arcs) {
                line.points = arc;
                gl.renderer->SubmitLine(line);
            }
            gl.renderer->SubmitQuad({{20, 680}, {300, 20}, {1, 1, 1, 0.8f}});
            gl.renderer->SubmitText({"01:23", {640, 660}, 32, {1, 1, 1, 1}, TextAlign::Center});
        }
        gl.renderer->EndFrame();
        gl.renderer->ReadPixels(sync); // waits for the GPU, so the time is the whole frame
        gl.window.SwapBuffers();
    }
}
void BM_GlesFrame_Empty_1280x720(benchmark::State& aState) { GlesFrame(aState, false); }
void BM_GlesFrame_Scene_1280x720(benchmark::State& aState) { GlesFrame(aState, true); }
BENCHMARK(BM_GlesFrame_Empty_1280x720)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GlesFrame_Scene_1280x720)->Unit(benchmark::kMillisecond);

} // namespace
