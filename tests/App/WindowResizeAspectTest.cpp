// A resized window keeps the picture's proportions: the frame takes the new drawable size and
// the projection its aspect, so a sphere stays round and keeps its height on screen (the field of
// view is vertical). Needs a display (run under Xvfb); skipped without one.
#include "Platform/Render/GlesRenderer.h"
#include "Platform/Render/RenderMath.h"
#include "Platform/Render/SceneRenderer.h"
#include "Platform/Window/SdlWindow.h"

#include "Platform/Window/DriverLeakGuard.h"
#include "Support/MachineSkip.h"
#include "Support/StaticsFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace Platform;

namespace {

struct Box {
    int width = 0;
    int height = 0;
};

// Extent of the green pixels.
Box GreenExtent(const PixelBuffer& aImage) {
    int x0 = aImage.width, y0 = aImage.height, x1 = -1, y1 = -1;
    for (int y = 0; y < aImage.height; ++y)
        for (int x = 0; x < aImage.width; ++x) {
            const glm::u8vec4 p = aImage.At(x, y);
            if (p.y > 60 && p.y > 2 * p.x && p.y > 2 * p.z) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    return x1 < 0 ? Box{} : Box{x1 - x0 + 1, y1 - y0 + 1};
}

class WindowResizeAspectTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) MACHINE_SKIP() << "no DISPLAY: the resize test needs an X server (e.g. Xvfb)";
        WindowSettings settings;
        settings.width = 640;
        settings.height = 360;
        settings.resizable = true;
        settings.vsync = false;
        const Result<void> opened = window.Open(settings);
        ASSERT_TRUE(opened) << opened.error();
        Result<std::unique_ptr<GlesRenderer>> created = GlesRenderer::Create();
        ASSERT_TRUE(created) << created.error();
        renderer = std::move(created).value();
        // The program's wiring: every frame takes its size from the window.
        SceneRenderer::Install(*renderer, [this] { return window.DrawableSize(); });
    }
    void TearDown() override {
        SceneRenderer::Uninstall();
        renderer.reset();
        window.Close();
        StaticsFixture::TearDown();
    }

    Box DrawSphere() {
        SceneRenderer::BeginScene();
        CameraView camera;
        camera.position = {0.0f, 0.0f, -10.0f};
        camera.clearColor = {0.0f, 0.0f, 0.0f, 1.0f};
        renderer->SubmitCamera(camera);
        renderer->SubmitMesh({renderer->Primitive(PrimitiveShape::Sphere), RenderMath::TRS({0, 0, 0}, {1, 0, 0, 0}, glm::vec3(3.0f)), {0, 1, 0, 1}});
        SceneRenderer::EndScene();
        PixelBuffer image;
        EXPECT_TRUE(renderer->ReadPixels(image));
        window.SwapBuffers();
        const glm::ivec2 size = window.DrawableSize();
        EXPECT_EQ(image.width, size.x);
        EXPECT_EQ(image.height, size.y);
        return GreenExtent(image);
    }

    TestSupport::DriverLeakGuard leakGuard; // first: outlives the window and renderer
    SdlWindow window;
    std::unique_ptr<GlesRenderer> renderer;
};

TEST_F(WindowResizeAspectTest, ASphereStaysRoundAndAsTallAfterAResize) {
    const Box wide = DrawSphere();
    ASSERT_GT(wide.height, 20);
    EXPECT_NEAR(wide.width, wide.height, 2);

    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 360, 360);
    // The display server answers in its own time: wait for the new size (a busy machine may take
    // a while; ten seconds is far beyond any answer).
    bool resized = false;
    for (int i = 0; i < 1000 && !(resized && window.DrawableSize() == glm::ivec2(360, 360)); ++i) {
        for (const WindowEvent& e : window.PollEvents()) resized = resized || e.type == WindowEventType::Resized;
        if (!resized || window.DrawableSize() != glm::ivec2(360, 360)) SDL_Delay(10);
    }
    if (window.DrawableSize() != glm::ivec2(360, 360)) MACHINE_SKIP() << "the display server did not resize the window";

    const Box square = DrawSphere();
    EXPECT_NEAR(square.width, square.height, 2);
    EXPECT_NEAR(square.height, wide.height, 2);
}

} // namespace
