/*
 * Checks when a particle system creates, ages, caps, draws and drops its particles, and that its
 * fields load from JSON. Each test starts from the fixture's single system with a scripted random
 * source, changes its public settings, starts it and then advances time through PlayerLoop instead
 * of updating the system directly. Settings must be in place before Play, because a burst comes
 * out inside that call. Counts can be exact because frame times are binary fractions and the
 * random draws are fixed.
 */
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Random/Random.h"
#include "Platform/Random/ScriptedRandom.h"
#include "Platform/Render/NullRenderer.h"
#include "Platform/Render/ParticleSystem.h"
#include "Platform/Render/SceneRenderer.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Serialization/FieldCodec.h"
#include "Platform/Serialization/ReadContext.h"
#include "Platform/Scene/Transform.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Platform;

namespace {

// A sixty-fourth of a second is exact in binary, so sums of steps land precisely on 0.125, 0.25 or
// 0.5 s. With 1/60 the tests that expect a birth or a death on one given frame could miss by one.
constexpr double kStep = 1.0 / 64.0;

class ParticleSystemEmitTest : public TestSupport::StaticsFixture {
protected:
    // The fallback makes each unscripted draw 0.5, and the fixture keeps its own pointer so a test
    // can count draws. The 100 s lifetime outlasts the longest run here, 640 frames or 10 s, so
    // nothing dies of age unless a test shortens it.
    void SetUp() override {
        StaticsFixture::SetUp();
        random = std::make_shared<ScriptedRandom>();
        random->SetFallback(0.5f);
        Random::SetSource(random);
        system = GameObject::Create("Effect")->AddComponent<ParticleSystem>();
        system->main.startLifetime = 100.0f;
    }

    std::shared_ptr<ScriptedRandom> random;
    Ref<ParticleSystem> system;
};

TEST_F(ParticleSystemEmitTest, PlayEmitsTheBurstAtOnce) {
    system->emission.burstCount = 5;
    system->Play();
    EXPECT_EQ(system->particleCount(), 5);
    system->Play();
    EXPECT_EQ(system->particleCount(), 5) << "playing a running effect bursts nothing more";
}

// At 8 per second a particle is due every 0.125 s, which is 8 frames: 7 frames give 0.875 and so
// none, 63 give 7.875 and so 7.
TEST_F(ParticleSystemEmitTest, RateOverTimeEmitsWholeParticlesAsTimePasses) {
    struct Case {
        int frames;
        int expected;
    };
    for (const Case c : {Case{7, 0}, Case{8, 1}, Case{63, 7}, Case{64, 8}, Case{640, 80}}) {
        // Clear drops the last case's particles, and Stop lets Play start anew. The fraction owed
        // must restart too: 0.875 carried over from the 7-frame case would take the 63-frame case
        // to 8.75 and emit 8.
        system->Clear();
        system->Stop();
        system->emission.rateOverTime = 8.0f;
        system->Play();
        PlayerLoop::RunFrames(c.frames, kStep);
        EXPECT_EQ(system->particleCount(), c.expected) << c.frames << " frames";
    }
}

// The particle due at 0.5 s still comes out although the duration ends in that same step. It is
// the youngest, so 0.25 s later it reaches its lifetime as the last one, and only then does
// isPlaying turn false.
TEST_F(ParticleSystemEmitTest, OneShotEmitsOnlyDuringItsDurationAndPlaysUntilTheLastDies) {
    system->main.loop = false;
    system->main.duration = 0.5f;
    system->main.startLifetime = 0.25f;
    system->emission.rateOverTime = 8.0f;
    system->Play();
    PlayerLoop::RunFrames(32, kStep); // 0.5 s: emitted at 0.125, 0.25, 0.375, 0.5
    EXPECT_FALSE(system->isEmitting());
    EXPECT_TRUE(system->isPlaying());
    EXPECT_EQ(system->particleCount(), 2) << "the first two lived their 0.25 s";
    PlayerLoop::RunFrames(16, kStep);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_FALSE(system->isPlaying());
}

TEST_F(ParticleSystemEmitTest, ParticlesDieAfterTheirLifetime) {
    system->main.startLifetime = 0.25f;
    system->emission.burstCount = 3;
    system->Play();
    // 15 frames are 0.234 s, just short of the lifetime. The 16th makes the age exactly 0.25 s,
    // and reaching the lifetime is enough to die.
    PlayerLoop::RunFrames(15, kStep);
    EXPECT_EQ(system->particleCount(), 3);
    PlayerLoop::RunFrame(kStep);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_TRUE(system->isPlaying()) << "a looping effect keeps playing with no particles";
}

// The burst of 10 is cut to 4, and the rate then asks for one more each frame; with no deaths in
// that second no place ever comes free.
TEST_F(ParticleSystemEmitTest, MaxParticlesCapsBurstAndRate) {
    system->main.maxParticles = 4;
    system->emission.burstCount = 10;
    system->emission.rateOverTime = 64.0f;
    system->Play();
    EXPECT_EQ(system->particleCount(), 4);
    PlayerLoop::RunFrames(64, kStep);
    EXPECT_EQ(system->particleCount(), 4);
    EXPECT_LE(system->particles().capacity(), 4u) << "the pool never grows past its size";
}

TEST_F(ParticleSystemEmitTest, StopEndsEmissionButLiveParticlesFinish) {
    system->main.startLifetime = 0.25f;
    system->emission.rateOverTime = 8.0f;
    system->Play();
    // Births fall every 0.125 s up to 1.0 s. The one from 0.75 s is exactly 0.25 s old and gone,
    // which leaves those from 0.875 and 1.0 s.
    PlayerLoop::RunFrames(64, kStep);
    ASSERT_EQ(system->particleCount(), 2); // born 0.125 s apart, living 0.25 s
    system->Stop();
    EXPECT_FALSE(system->isEmitting());
    EXPECT_TRUE(system->isPlaying()) << "still playing while particles live";
    EXPECT_EQ(system->particleCount(), 2);
    PlayerLoop::RunFrames(16, kStep);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_FALSE(system->isPlaying());
}

TEST_F(ParticleSystemEmitTest, ClearAndStopWithClearEmptyThePool) {
    system->emission.burstCount = 3;
    system->Play();
    // A plain Stop leaves live particles alone, so it takes the Clear after it to end playing at
    // once. The second half gets the same result from one call.
    system->Stop();
    system->Clear();
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_FALSE(system->isPlaying());

    system->Play();
    ASSERT_EQ(system->particleCount(), 3);
    system->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_FALSE(system->isPlaying());
}

// Zero radius and angle reduce the cone to a single ray, so the starting place and velocity are
// known exactly. One frame of 0.25 s then moves z from 3 to 3 + 4 * 0.25 = 4.
TEST_F(ParticleSystemEmitTest, ConeEmitsAlongTheObjectForwardAndGravityPulls) {
    system->transform().setPosition({1.0f, 2.0f, 3.0f});
    system->shape.radius = 0.0f;
    system->shape.angle = 0.0f;
    system->main.startSpeed = 4.0f;
    system->main.gravityModifier = 1.0f;
    system->emission.burstCount = 1;
    system->Play();
    ASSERT_EQ(system->particleCount(), 1);
    EXPECT_EQ(system->particles()[0].position, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(system->particles()[0].velocity, Vector3(0.0f, 0.0f, 4.0f));
    PlayerLoop::RunFrame(0.25);
    const ParticleSystem::Particle& p = system->particles()[0];
    EXPECT_FLOAT_EQ(p.velocity.y, -ParticleSystem::kGravity * 0.25f);
    EXPECT_FLOAT_EQ(p.position.z, 4.0f);
}

// The draw scales the radius directly, so the particle starts 2 * 0.5 = 1 from the centre. Emit
// works here without Play.
TEST_F(ParticleSystemEmitTest, SphereTakesItsDirectionAndRadiusFromRandom) {
    system->shape.shapeType = ParticleSystemShapeType::Sphere;
    system->shape.radius = 2.0f;
    system->main.startSpeed = 1.0f;
    const std::size_t before = random->Draws();
    system->Emit(1);
    const ParticleSystem::Particle& p = system->particles()[0];
    EXPECT_EQ(random->Draws() - before, 3u) << "two for the direction, one for the radius";
    EXPECT_NEAR(glm::length(p.velocity), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::length(p.position), 1.0f, 1e-5f) << "half the radius for a draw of 0.5";
    EXPECT_NEAR(glm::dot(glm::normalize(p.position), p.velocity), 1.0f, 1e-5f) << "moving outward";
}

TEST_F(ParticleSystemEmitTest, EachLiveParticleIsOneFadingDraw) {
    NullRenderer backend;
    // No camera is made, and the draws still reach the backend. The alpha left at half life is 1 -
    // 0.25 / 0.5 = 0.5, while the size stays as it started.
    SceneRenderer::Install(backend);
    system->main.startLifetime = 0.5f;
    system->main.startSize = 0.25f;
    system->main.startColor = Color{1.0f, 0.5f, 0.0f, 1.0f};
    system->emission.burstCount = 3;
    system->Play();
    PlayerLoop::RunFrames(16, kStep); // 0.25 s: half their lives
    ASSERT_EQ(backend.Meshes().size(), 3u);
    for (const MeshDraw& draw : backend.Meshes()) {
        EXPECT_EQ(draw.mesh, backend.Primitive(PrimitiveShape::Sphere));
        EXPECT_TRUE(draw.transparent);
        EXPECT_EQ(draw.color, Vector4(1.0f, 0.5f, 0.0f, 0.5f));
        EXPECT_EQ(draw.model[0][0], 0.25f);
    }
    system->Clear();
    PlayerLoop::RunFrame(kStep);
    EXPECT_TRUE(backend.Meshes().empty());
    // The backend is a local of this test, so it has to be uninstalled before it goes out of
    // scope.
    SceneRenderer::Uninstall();
}

// Whole numbers must land in float fields and the shape is read by its enum name. The fractions
// used are exact in binary, so plain equality holds.
TEST_F(ParticleSystemEmitTest, DataFilesSetTheEmitterFields) {
    const Json data = Json::parse(R"({
        "main": {"duration": 2, "loop": false, "startLifetime": 0.75, "startSpeed": 3, "startSize": 0.5,
                 "startColor": [1, 0, 0, 1], "gravityModifier": 0.5, "maxParticles": 20},
        "emission": {"rateOverTime": 12, "burstCount": 6},
        "shape": {"shapeType": "Sphere", "radius": 0.25, "angle": 10}})");
    ReadContext context(ReadContext::Mode::Apply, "effect.template.json");
    ReadFieldTable(ParticleSystem::kFields, data, *system, context, "Platform.ParticleSystem");
    EXPECT_EQ(system->main.duration, 2.0f);
    EXPECT_FALSE(system->main.loop);
    EXPECT_EQ(system->main.startLifetime, 0.75f);
    EXPECT_EQ(system->main.startSpeed, 3.0f);
    EXPECT_EQ(system->main.startSize, 0.5f);
    EXPECT_EQ(system->main.startColor.ToVector4(), Vector4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(system->main.gravityModifier, 0.5f);
    EXPECT_EQ(system->main.maxParticles, 20);
    EXPECT_EQ(system->emission.rateOverTime, 12.0f);
    EXPECT_EQ(system->emission.burstCount, 6);
    EXPECT_EQ(system->shape.shapeType, ParticleSystemShapeType::Sphere);
    EXPECT_EQ(system->shape.radius, 0.25f);
    EXPECT_EQ(system->shape.angle, 10.0f);
}

} // namespace
