// The guide overlay, while on, has its sources draw and submits their lines every frame without
// allocating once warm. This program counts every operator new.
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Render/GuideOverlay.h"
#include "Platform/Render/Guides.h"
#include "Platform/Render/NullRenderer.h"
#include "Platform/Render/SceneRenderer.h"
#include "Support/AllocationCounter.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Platform;

namespace {

// A source with a box and a sphere, in the guide habits of the game's components.
class BoxAndBall final : public IGuideSource {
public:
    void OnDrawGuides() override {
        Guides::color = Color(0.0f, 1.0f, 0.0f, 1.0f);
        Guides::DrawCube(Vector3(0.0f), Vector3(1.0f));
        Guides::DrawWireSphere(Vector3(2.0f, 0.0f, 0.0f), 0.5f);
    }
    const GameObject* GuideObject() const override { return nullptr; }
};

class GuideOverlayAllocationTest : public TestSupport::StaticsFixture {};

TEST_F(GuideOverlayAllocationTest, ASteadyOverlayFrameAllocatesNothingOnceWarm) {
    NullRenderer backend;
    SceneRenderer::Install(backend);
    const auto overlay = std::make_shared<GuideOverlay>();
    Guides::Install(overlay);
    overlay->SetOn(true);
    BoxAndBall first, second;
    Guides::AddSource(first);
    Guides::AddSource(second);
    for (int i = 0; i < 4; ++i) PlayerLoop::RunFrame(1.0 / 60.0); // the lists reach their size
    const long allocations = TestSupport::AllocationCounter::During([] {
        for (int i = 0; i < 100; ++i) PlayerLoop::RunFrame(1.0 / 60.0);
    });
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(backend.LastFrameStats().lines, 2u * (12u + 3u * GuideOverlay::kSphereSegments));
    Guides::RemoveSource(first);
    Guides::RemoveSource(second);
    SceneRenderer::Uninstall();
}

} // namespace
