// The first shipped level drawn through the real GLES backend at 1280x720: one whole frame of
// the scene renderer (every camera and renderer submitted, drawn, and waited for), beside a frame
// that only clears. The level is started from the start scene as the program does, in the
// lobby, with the camera on the creature. Skipped without a display.
#include "FirstLevelWindow.h"

#include "Platform/Render/CameraView.h"
#include "Platform/Render/PixelBuffer.h"
#include "Platform/Render/SceneRenderer.h"

#include <benchmark/benchmark.h>

namespace {

using Bench::kWindowHeight;
using Bench::kWindowWidth;
using Bench::RealBackend;

void BM_FirstLevelFrame_1280x720(benchmark::State& aState) {
    RealBackend gl;
    if (!Bench::StartFirstLevelInWindow(gl, aState)) return;
    Platform::SceneRenderer::Install(*gl.renderer, [] { return glm::ivec2(kWindowWidth, kWindowHeight); });
    Platform::PixelBuffer sync;
    Platform::SceneRenderer::RenderFrame(); // warm: every buffer at its working size
    for (auto _ : aState) {
        Platform::SceneRenderer::RenderFrame();
        gl.renderer->ReadPixels(sync); // waits for the GPU, so the time is the whole frame
        gl.window.SwapBuffers();
    }
    aState.counters["meshes"] = static_cast<double>(gl.renderer->LastFrameStats().meshes);
    Platform::SceneRenderer::Uninstall();
}
BENCHMARK(BM_FirstLevelFrame_1280x720)->Unit(benchmark::kMillisecond);

void BM_EmptyFrame_1280x720(benchmark::State& aState) {
    RealBackend gl;
    if (!gl.error.empty()) {
        aState.SkipWithError(gl.error.c_str());
        return;
    }
    Platform::PixelBuffer sync;
    const Platform::CameraView camera;
    for (auto _ : aState) {
        gl.renderer->BeginFrame(kWindowWidth, kWindowHeight);
        gl.renderer->SubmitCamera(camera);
        gl.renderer->EndFrame();
        gl.renderer->ReadPixels(sync);
        gl.window.SwapBuffers();
    }
}
BENCHMARK(BM_EmptyFrame_1280x720)->Unit(benchmark::kMillisecond);

} // namespace
