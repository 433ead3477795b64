// A running particle effect, its frame steps and submission included, allocates nothing once its pool
// is reserved. This program counts every operator new.
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Render/NullRenderer.h"
#include "Platform/Render/ParticleSystem.h"
#include "Platform/Render/SceneRenderer.h"
#include "Platform/Scene/GameObject.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace {
bool g_counting = false;
long g_allocations = 0;
} // namespace

void* operator new(std::size_t aSize) {
    if (g_counting) ++g_allocations;
    if (void* p = std::malloc(aSize ? aSize : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* aPointer) noexcept { std::free(aPointer); }
void operator delete(void* aPointer, std::size_t) noexcept { std::free(aPointer); }

using namespace Platform;

namespace {

class ParticleAllocationTest : public TestSupport::StaticsFixture {};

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
    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < 200; ++i) {
        PlayerLoop::RunFrame(1.0 / 64.0);
    }
    g_counting = false;
    EXPECT_EQ(g_allocations, 0);
    EXPECT_GT(backend.Meshes().size(), 0u);
    SceneRenderer::Uninstall();
}

} // namespace
