// The legacy scripts that run every frame once a scene places them (the tentacle, the curve
// drawer, the mover, the arc updater) and the older leg controller's step allocate nothing once
// warm. This program counts every operator new.
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Random/Random.h"
#include "Platform/Random/ScriptedRandom.h"
#include "Platform/Render/LineRenderer.h"
#include "Platform/Scene/GameObject.h"
#include "Scripts/Components/Legacy/Blobrin.h"
#include "Scripts/Components/Legacy/DrawLineRenderer.h"
#include "Scripts/Components/Legacy/LineUpdater.h"
#include "Scripts/Components/Legacy/Tentacle.h"
#include "Scripts/Components/Legacy/TestMove.h"
#include "Scripts/Components/PickItems/QuadraticBezierCurve.h"
#include "Scripts/Components/Player/TrajectoryHelper.h"
#include "Support/AllocationCounter.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

namespace Zumbrat {
namespace {

using TestSupport::AllocationCounter;

// The base fixture supplies Messages, which the first test uses to read back what was logged.
class LegacyAllocationTest : public TestSupport::StaticsFixture {};

// Each script is wired by hand, warmed by three real frames, then stepped 100 times inside one
// counted block. The point counts and the absence of warnings are checked afterwards, so a script
// that stopped early and drew nothing cannot pass as one that allocates nothing.
TEST_F(LegacyAllocationTest, TheSelfRunningScriptsAllocateNothingPerFrame) {
    auto end = Platform::GameObject::Create("End");
    end->transform().setPosition({4, 0, 4});
    auto start = Platform::GameObject::Create("Start");
    auto middle = Platform::GameObject::Create("Middle");

    auto tentacleObject = Platform::GameObject::Create("Tentacle");
    // The object stays off while components are added and fields filled, so anything that runs on
    // activation already sees Length, the line and both direction references. The arc below is
    // built the same way.
    tentacleObject->SetActive(false);
    const auto tentacle = tentacleObject->AddComponent<Tentacle>();
    tentacle->Length = 8;
    tentacle->LineRenderer = tentacleObject->AddComponent<Platform::LineRenderer>();
    tentacle->TargetDir = Platform::RefTo(start->transform());
    tentacle->WiggleDir = Platform::RefTo(middle->transform());
    tentacle->TargetDist = 0.5f;
    tentacle->WiggleMagnitude = 20.0f;
    tentacle->WiggleSpeed = 2.0f;
    tentacleObject->SetActive(true);

    auto curveObject = Platform::GameObject::Create("Curve");
    // This object is active from the start, so its three points and its line have to be assigned
    // before the first RunFrame further down.
    const auto curve = curveObject->AddComponent<DrawLineRenderer>();
    curve->Point1 = start;
    curve->Point2 = middle;
    curve->Point3 = end;
    curve->linerenderer = curveObject->AddComponent<Platform::LineRenderer>();

    auto mover = Platform::GameObject::Create("Mover")->AddComponent<TestMove>();
    mover->Target = Platform::RefTo(end->transform());

    auto arcObject = Platform::GameObject::Create("Arc");
    arcObject->SetActive(false);
    const auto helper = arcObject->AddComponent<TrajectoryHelper>();
    // Three keys make a hump: height 0 at time 0, 1 at 0.5 and back to 0 at 1. The arc updater
    // reaches this curve through its helper reference.
    helper->_trajectoryCurves.push_back(Platform::AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}}));
    const auto arc = arcObject->AddComponent<FenwoldGames::LineUpdater>();
    arc->PointsCount = 10;
    arc->TrajectoryHelper_ = helper;
    arc->Endpoint = Platform::RefTo(end->transform());
    arc->LineRenderer_ = arcObject->AddComponent<Platform::LineRenderer>();
    arcObject->SetActive(true);

    for (int i = 0; i < 3; ++i) Platform::PlayerLoop::RunFrame(1.0 / 60.0); // start steps, warm
    // Update is called directly rather than through PlayerLoop, so the count covers the scripts'
    // own work and not that of the frame loop. Setup and the warm frames lie outside the block for
    // the same reason: first-time allocations are permitted there.
    const long allocations = AllocationCounter::During([&] {
        for (int i = 0; i < 100; ++i) {
            tentacle->Update();
            curve->Update();
            mover->Update();
            arc->Update();
        }
    });
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(curve->linerenderer->positionCount(), 13);
    // PointsCount is 10 and the line holds 11 points, one more than the setting.
    EXPECT_EQ(arc->LineRenderer_->positionCount(), 11);
    EXPECT_TRUE(Messages(Platform::LogType::Warning).empty());
}

// Builds a body with four legs, each a curve with its own middle point and foot, and counts
// allocations over 100 direct controller steps. Zero allocations would mean little if the legs
// stood still, so the test also demands that random numbers were drawn during those steps.
TEST_F(LegacyAllocationTest, TheLegControllersStepAllocatesNothing) {
    auto body = Platform::GameObject::Create("Body");
    auto holder = Platform::GameObject::Create("Blobrin");
    holder->SetActive(false);
    const auto blobrin = holder->AddComponent<Blobrin>();
    blobrin->Parent = Platform::RefTo(body->transform());
    // Foots and NavigationPoints are filled in the same pass, so index i in one list pairs with
    // index i in the other. The navigation points stand in a row at (0, 0, 3), (1, 0, 3), (2, 0,
    // 3) and (3, 0, 3).
    for (int i = 0; i < 4; ++i) {
        auto leg = Platform::GameObject::Create("Leg" + std::to_string(i));
        leg->transform().SetParent(&body->transform());
        auto middlePoint = Platform::GameObject::Create("Middle");
        middlePoint->transform().SetParent(&leg->transform());
        auto foot = Platform::GameObject::Create("Foot");
        foot->transform().SetParent(&leg->transform());
        leg->AddComponent<Platform::LineRenderer>();
        const auto legCurve = leg->AddComponent<QuadraticBezierCurve>();
        // The leg's own transform is both the start of its curve and the entry added to Foots; the
        // middle point and foot are its children.
        legCurve->startPoint = Platform::RefTo(leg->transform());
        legCurve->controlPoint = Platform::RefTo(middlePoint->transform());
        legCurve->endPoint = Platform::RefTo(foot->transform());
        legCurve->PointsCount = 11;
        blobrin->Foots.push_back(Platform::RefTo(leg->transform()));
        auto point = Platform::GameObject::Create("Point" + std::to_string(i));
        point->transform().setPosition({static_cast<float>(i), 0, 3});
        blobrin->NavigationPoints.push_back(Platform::RefTo(point->transform()));
    }
    holder->SetActive(true);
    // The script is empty, so draws fall through to the fallback of 0.5 and the run is the same
    // each time. The source must be installed before the first frame, or the start step would draw
    // from another one.
    auto source = std::make_shared<Platform::ScriptedRandom>(std::initializer_list<float>{});
    source->SetFallback(0.5f);
    Platform::Random::SetSource(source);
    for (int i = 0; i < 3; ++i) Platform::PlayerLoop::RunFrame(0.125); // the start step, warm
    // Taken after the warm frames, so draws made during start-up cannot satisfy the last check.
    const std::size_t draws = source->Draws();
    const long allocations = AllocationCounter::During([&] {
        for (int i = 0; i < 100; ++i) blobrin->OnUpdate();
    });
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(source->Draws(), draws); // the feet stepped
}

} // namespace
} // namespace Zumbrat
