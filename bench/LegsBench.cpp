// The legs' per-frame step for one creature with six 50-segment legs: walking (every line
// redrawn, rear feet re-planted through erase and build runs) and standing idle (every line
// swaying). Each iteration is one engine frame at 60 frames per second.
#include "Scripts/Components/Player/Foot.h"
#include "Scripts/Components/Player/FootsController.h"

#include "Platform/Core/Context.h"
#include "Platform/Core/Time.h"
#include "Platform/Log/Debug.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Math/AnimationCurve.h"
#include "Platform/Render/LineRenderer.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/CreationBatch.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Stands in for the movement system: walks the creature, then steps the legs.
class BenchStick : public Platform::Behaviour {
public:
    Platform::Ref<Zumbrat::FootsController> feet;
    bool idle = false;
    void Update() override {
        // At 60 frames per second this is 3 / 60 = 0.05 units a frame. The creature moves before
        // OnUpdate, so the legs step from this frame's position.
        if (!idle) transform().Translate({0, 0, 3.0f * Platform::Time::deltaTime()}, true);
        feet->Idle = idle;
        feet->OnUpdate(idle ? 0.0f : 1.0f, 1.0f);
    }
};

// Makes an empty object under aParent and returns its transform. The local position is set after
// parenting, so aLocal is an offset from aParent.
Platform::Ref<Platform::Transform> Point(const char* aName, Platform::Transform& aParent, glm::vec3 aLocal) {
    auto object = Platform::GameObject::Create(aName);
    object->transform().SetParent(&aParent, false);
    object->transform().setLocalPosition(aLocal);
    return Platform::RefTo(object->transform());
}

// Shared body of both benchmarks: builds the creature, runs it until the legs settle, then times
// whole frames. aIdle alone tells the two cases apart.
void LegsStep(benchmark::State& aState, bool aIdle) {
    Platform::Context::Current().Reset();
    Platform::Debug::SetEchoToStderr(false);
    // A low arc for a step: height 0 at both ends and 0.04 halfway.
    const Platform::AnimationCurve arc({Platform::Keyframe(0.0f, 0.0f, 2.0f, 2.0f), Platform::Keyframe(0.5f, 0.04f),
                                        Platform::Keyframe(1.0f, 0.0f, -2.0f, -2.0f)});
    Platform::Ref<BenchStick> stick;
    {
        // The inner scope ends the batch before the first frame runs, when every reference between
        // the parts is already set. stick is declared outside because it is read after the loop.
        Platform::CreationBatch batch;
        auto holder = Platform::GameObject::Create("Holder");
        auto creature = Platform::GameObject::Create("Creature");
        creature->transform().SetParent(&holder->transform(), false);
        auto feet = creature->AddComponent<Zumbrat::FootsController>();
        feet->ForwardTransforn = Point("Forward", creature->transform(), {0, 0, 0});
        feet->NavigationPointParent = Point("Navigation", creature->transform(), {0, 0, 0.5f});
        constexpr int kLegs = 6;
        for (int i = 0; i < kLegs; ++i) {
            // Spaces the legs evenly on a unit circle, 60 degrees apart: leg 0 is at (0, 0, 1) and
            // leg 1 at about (0.87, 0, 0.5).
            const float angle = 6.2831853f * static_cast<float>(i) / kLegs;
            const glm::vec3 around(std::sin(angle), 0.0f, std::cos(angle));
            // The returned reference is dropped, as the point stays a child of
            // NavigationPointParent. That parent sits 0.5 ahead, so leg 0's navigation point
            // starts at z 1.5 in the creature's space and its target at z 1.
            Point("NavPoint", *feet->NavigationPointParent, around);
            feet->TargetPoints.push_back(Point("Target", creature->transform(), around));
            auto leg = Platform::GameObject::Create("Leg");
            leg->transform().SetParent(&creature->transform(), false);
            leg->AddComponent<Platform::LineRenderer>();
            leg->AddComponent<Zumbrat::TrajectoryHelper>()->_trajectoryCurves = {arc};
            auto curve = leg->AddComponent<Zumbrat::CubicBezierCurve>();
            curve->StartPoint = Point("BodyPoint", creature->transform(), {0, 1, 0});
            curve->EndPoint = Point("FootEnd", creature->transform(), around);
            leg->AddComponent<FenwoldGames::WaveAnimation>();
            auto foot = leg->AddComponent<Zumbrat::Foot>();
            // Called once the leg already has its line, trajectory, curve and wave components, and
            // the curve both its ends.
            foot->Collect();
            feet->Foots.push_back(foot);
        }
        stick = creature->AddComponent<BenchStick>();
        stick->feet = feet;
        // Set before the settling frames, so they run in the same mode as the timed ones.
        stick->idle = aIdle;
    }
    // Planted, and (when idle) settled into the sway.
    Platform::PlayerLoop::RunFrames(30, 1.0 / 60.0);
    for (auto _ : aState) Platform::PlayerLoop::RunFrame(1.0 / 60.0);
    benchmark::DoNotOptimize(stick->transform().position());
    Platform::Context::Current().Reset();
}

void BM_LegsWalking(benchmark::State& aState) { LegsStep(aState, false); }
void BM_LegsIdleSway(benchmark::State& aState) { LegsStep(aState, true); }

BENCHMARK(BM_LegsWalking);
BENCHMARK(BM_LegsIdleSway);

} // namespace
