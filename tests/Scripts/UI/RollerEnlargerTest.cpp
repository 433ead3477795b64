// The complete screen's roller: the factor under the needle, the swing's timing and the reward
// readout's rounding.
#include "Libraries/Hivekit/Core/KivEngine.h"
#include "Libraries/Hivekit/Tasks/KivTaskManagerScenario.h"
#include "Platform/Core/Time.h"
#include "Platform/Scene/GameObject.h"
#include "Scripts/UI/Controllers/CompleteViewController.h"
#include "Scripts/UI/Views/CompleteView/RollerEnlarger.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Zumbrat::RollerEnlarger;

// 1/64 s is exact in binary: at speed 4 each step moves the swing time by exactly 1/16.
constexpr float kStep = 1.0f / 64.0f;

// The clock moves first, so that Execute works with this frame's delta. No PlayerLoop frame is run
// here.
void Frame() {
    Platform::Time::Internal::BeginFrame(kStep);
    Hivekit::Core::KivEngine::Execute();
}

class RollerEnlargerTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        const auto object = Platform::GameObject::Create("Roller");
        const auto pivot = Platform::GameObject::Create("Pivot");
        pivot->transform().SetParent(&object->transform(), false);
        roller = object->AddComponent<RollerEnlarger>();
        roller->pivot = Platform::RefTo(pivot->transform());
        // With a linear curve the value is proportional to the swing time: 80 x time, so time 0.25
        // gives 20.
        roller->curve = Platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        // The segments cover 0 to 20, 20 to 60 and 60 to 80. Together they fill the swing of 80
        // degrees, from -40 to 40, but the swing keeps that width when they add up to less.
        roller->factors = {{20.0f, 2.0f}, {40.0f, 5.0f}, {20.0f, 2.0f}};
    }
    // The needle after aSteps rising steps from the low end: swing time aSteps / 16.
    void Rise(int aSteps) {
        // Switching on a running swing does not restart it, so a second Rise in the same test
        // continues from where the first one ended.
        roller->Animate(true);
        for (int i = 0; i < aSteps; ++i) Frame();
    }
    float PivotAngle() const {
        const Platform::Vector3 e = roller->pivot->localEulerAngles();
        // Turns the angle into a signed one, so that a reading of 320 compares as -40.
        return e.z > 180.0f ? e.z - 360.0f : e.z;
    }
    Platform::Ref<RollerEnlarger> roller;
};

struct FactorCase {
    int steps;  // v = 5 x steps
    float factor;
};

class RollerFactorTest : public RollerEnlargerTest, public ::testing::WithParamInterface<FactorCase> {};

// The boundary cases rest on exact arithmetic: 4 steps give time 0.25 and value 20, which still
// belongs to the first segment. A value slightly above 20 would select the factor 5 instead.
TEST_P(RollerFactorTest, TheFirstSegmentHoldingTheNeedleGivesTheFactor) {
    Rise(GetParam().steps);
    EXPECT_FLOAT_EQ(roller->GetFactor(), GetParam().factor);
    EXPECT_FLOAT_EQ(roller->CurrentValue, 5.0f * static_cast<float>(GetParam().steps));
}

// v = 0, 20 (a shared boundary: the earlier segment), 40, 60 (boundary), 80.
INSTANTIATE_TEST_SUITE_P(Dial, RollerFactorTest,
                         ::testing::Values(FactorCase{0, 2.0f}, FactorCase{4, 2.0f}, FactorCase{8, 5.0f}, FactorCase{12, 5.0f},
                                           FactorCase{16, 2.0f}));

TEST_F(RollerEnlargerTest, OutsideEverySegmentTheFactorIsOne) {
    roller->factors.clear();
    Rise(8);
    EXPECT_FLOAT_EQ(roller->GetFactor(), 1.0f);
    roller->factors = {{20.0f, 2.0f}, {30.0f, 3.0f}};
    // These steps add to the 8 before them: 14/16 of 80. Had the swing restarted, the value would
    // be 30 and the factor 3.
    Rise(6); // v = 70, past the dial's 50 degrees
    EXPECT_FLOAT_EQ(roller->GetFactor(), 1.0f);
}

TEST_F(RollerEnlargerTest, TheRiseReachesTheTopInItsSixteenthStepAndTheFallStartsTheStepAfter) {
    roller->Animate(true);
    Frame();
    EXPECT_FLOAT_EQ(PivotAngle(), -40.0f) << "the needle is set from the time before the step adds to it";
    // Fifteen more frames complete the sixteen. The needle is then still one step behind the time,
    // at 35 degrees, and shows the top only in the frame after.
    for (int i = 2; i <= 16; ++i) Frame();
    EXPECT_FLOAT_EQ(roller->AnimationTime(), 1.0f);
    Frame(); // the fall's first step: the needle at the top, then down by 1/16
    EXPECT_FLOAT_EQ(PivotAngle(), 40.0f);
    EXPECT_FLOAT_EQ(roller->AnimationTime(), 1.0f - 1.0f / 16.0f);
}

TEST_F(RollerEnlargerTest, SwitchingOnTwiceBuildsOneManagerAndSwitchingOffStopsTheSwing) {
    roller->Animate(true);
    roller->Animate(true);
    const auto scenario = Hivekit::Core::KivEngine::Get<Hivekit::Tasks::KivTaskManagerScenario>();
    ASSERT_TRUE(scenario);
    EXPECT_EQ(scenario->Count(), 1);
    Frame();
    roller->Animate(false);
    EXPECT_FALSE(roller->IsAnimate());
    // The manager is gone as soon as the call returns; no frame has to run first.
    EXPECT_EQ(scenario->Count(), 0);
    // One step has been made by now, so the time is compared at 1/16 and not at a zero it might
    // have started from.
    const float stopped = roller->AnimationTime();
    Frame();
    EXPECT_FLOAT_EQ(roller->AnimationTime(), stopped);
}

TEST_F(RollerEnlargerTest, AnEmptyCurvePinsTheNeedleAtTheLowerAngle) {
    // A curve without keys evaluates to 0 here, so the value stays at 0, which lies in the first
    // segment: hence the factor 2 below.
    roller->curve = Platform::AnimationCurve();
    Rise(8);
    EXPECT_FLOAT_EQ(PivotAngle(), -40.0f);
    EXPECT_FLOAT_EQ(roller->GetFactor(), 2.0f);
}

struct ReadoutCase {
    int coins;
    float factor;
    int shown;
};

class RollerReadoutTest : public ::testing::TestWithParam<ReadoutCase> {};

TEST_P(RollerReadoutTest, TheMultipliedRewardRoundsHalvesToEven) {
    EXPECT_EQ(Zumbrat::CompleteViewController::RollerValue(GetParam().factor, GetParam().coins), GetParam().shown);
}

// The products are 37.5, 12.5, 4.5, 10.5 and 20. Rounding halves up would give 13, 5 and 11 for
// the middle three, and cutting off the fraction would give 37 for the first, so the cases tell
// the rules apart.
INSTANTIATE_TEST_SUITE_P(Rounding, RollerReadoutTest,
                         ::testing::Values(ReadoutCase{25, 1.5f, 38}, ReadoutCase{5, 2.5f, 12}, ReadoutCase{3, 1.5f, 4},
                                           ReadoutCase{7, 1.5f, 10}, ReadoutCase{10, 2.0f, 20}));

} // namespace
