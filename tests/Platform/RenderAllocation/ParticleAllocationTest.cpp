// A running particle effect, its frame steps and submission included, allocates nothing once its pool
// is reserved. This program counts every operator new.
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Render/NullRenderer.h"
#include "Platform/Render/ParticleSystem.h"
#include "Platform/Render/SceneRenderer.h"
#include "Platform/Scene/GameObject.h"
#include "Support/AllocationCounter.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Platform;

namespace {

class ParticleAllocationTest : public TestSupport::StaticsFixture {};

// A counter that saw nothing would pass every test above; it must see a real allocation.
TEST(AllocationCounter, CountsEachAllocationBetweenStartAndStop) {
    static std::vector<int>* volatile sink = nullptr;
    const long counted = TestSupport::AllocationCounter::During([] {
        sink = new std::vector<int>(4); // the vector and its elements
        delete sink;
    });
    EXPECT_EQ(counted, 2);
    sink = new std::vector<int>(4);
    delete sink;
    EXPECT_EQ(TestSupport::AllocationCounter::During([] {}), 0) << "nothing is counted outside";
}

TEST_F(ParticleAllocationTest, EmittingDyingAndDrawingAllocateNothingOnceWarm) {
    NullRenderer backend;
    SceneRenderer::Install(backend);
    auto system = GameObject::Create("Effect")->AddComponent<ParticleSystem>();
    system->main.maxParticles = 64;
    system->main.startLifetime = 0.5f;
    system->emission.rateOverTime = 64.0f;
    system->emission.burstCount = 8;
    system->Play();
    // Warm: the backend's buffers reach their size.
    for (int i = 0; i < 64; ++i) {
        PlayerLoop::RunFrame(1.0 / 64.0);
    }
    const long allocations = TestSupport::AllocationCounter::During([] {
        for (int i = 0; i < 200; ++i) PlayerLoop::RunFrame(1.0 / 64.0);
    });
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(backend.Meshes().size(), 0u);
    SceneRenderer::Uninstall();
}

} // namespace
