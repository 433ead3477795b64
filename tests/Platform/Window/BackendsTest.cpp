/*
 * Checks which set of window, renderer and audio CreateBackends hands back: the null set when
 * headless, the SDL and GLES set when a display exists, and an error when a real set is asked for
 * without one. The returned Result is tested before its value is used, and input then flows from
 * the window's events through PollInput into the input state. The tests that need a real display
 * skip themselves when DISPLAY is unset or empty.
 */
#include "Platform/Backends/Backends.h"
#include "Platform/Render/GlesRenderer.h"
#include "Platform/Window/SdlWindow.h"
#include "Platform/Window/NullWindow.h"

#include "DriverLeakGuard.h"

#include "Support/MachineSkip.h"
#include "Support/ScopedEnv.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace Platform;

namespace {
using TestSupport::ScopedEnv;
using BackendsTest = TestSupport::StaticsFixture;
} // namespace

TEST_F(BackendsTest, HeadlessGivesTheNullSet) {
    WindowSettings settings;
    settings.width = 640;
    settings.height = 360;
    Result<Backends> created = CreateBackends(true, settings);
    ASSERT_TRUE(created) << created.error();
    Backends& b = created.value();
    EXPECT_TRUE(b.headless);
    EXPECT_EQ(b.renderer->Name(), "null");
    EXPECT_EQ(b.audio->Name(), "null");
    EXPECT_EQ(b.window->DrawableSize(), glm::ivec2(640, 360));

    auto* window = dynamic_cast<NullWindow*>(b.window.get());
    ASSERT_NE(window, nullptr);
    // Queue belongs to NullWindow and not to the interface the set exposes, hence the cast above.
    // The press becomes visible to input only once PollInput has drained the window.
    window->Queue(WindowEvent::Pointer(WindowEventType::PointerDown, 0, {5, 5}));
    b.PollInput();
    EXPECT_TRUE(b.input.GetPointerDown());
}

TEST_F(BackendsTest, WithoutADisplayTheRealSetFailsClearly) {
    // Both variables have to go, because SDL can reach a display through X11 or through Wayland.
    ScopedEnv display("DISPLAY", nullptr);
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    const Result<Backends> b = CreateBackends(false);
    EXPECT_FALSE(b);
    EXPECT_NE(b.error().find("No display available"), std::string::npos) << b.error();
    // Comparing the whole list proves the failure was logged exactly once, with the same text the
    // caller receives.
    EXPECT_EQ(Messages(LogType::Error), std::vector<std::string>{b.error()});
}

TEST_F(BackendsTest, WithADisplayTheRealSetStartsAndAudioFallsBackQuietly) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) MACHINE_SKIP() << "no DISPLAY";
    // Declared before the backends, so it is destroyed after them and also covers their teardown.
    TestSupport::DriverLeakGuard leakGuard;
    WindowSettings settings;
    settings.width = 160;
    settings.height = 120;
    Result<Backends> created = CreateBackends(false, settings);
    ASSERT_TRUE(created) << created.error();
    Backends& b = created.value();
    EXPECT_EQ(b.renderer->Name(), "gles3");
    if (b.audio->Name() == "null") {
        // The assert on the count also protects the index below it.
        ASSERT_EQ(Messages(LogType::Warning).size(), 1u);
        EXPECT_NE(Messages(LogType::Warning)[0].find("Sound is off"), std::string::npos);
    }
    b.renderer->BeginFrame(160, 120);
    b.renderer->EndFrame();
    b.window->SwapBuffers();
}

// Multisampling is asked for by default; a renderer that rasterises on the processor gets a
// window without it, a hardware one keeps what the surface offered.
TEST_F(BackendsTest, ASoftwareRasteriserDrawsWithoutMultisampling) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no DISPLAY";
    TestSupport::DriverLeakGuard leakGuard;
    WindowSettings settings;
    settings.width = 160;
    settings.height = 120;
    // Without this the check for 0 samples would prove nothing, since the window might never have
    // been asked for multisampling.
    ASSERT_GT(settings.samples, 1);
    Result<Backends> created = CreateBackends(false, settings);
    ASSERT_TRUE(created) << created.error();
    Backends& b = created.value();
    const auto* window = dynamic_cast<const SdlWindow*>(b.window.get());
    const auto* renderer = dynamic_cast<const GlesRenderer*>(b.renderer.get());
    ASSERT_TRUE(window && renderer);
    if (renderer->IsSoftwareRasterizer()) {
        EXPECT_EQ(window->Samples(), 0);
    }
    b.renderer.reset(); // before the window's context
}
