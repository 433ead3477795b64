/*
 * Drives haptic sequences by hand and checks what reaches the recording device. Play starts the
 * first tick at once, and Step then advances a timer that starts the following ticks and finally
 * ends the sequence. The sequence state is reached through static calls, so one sequence runs at a
 * time. The sound and vibration settings are read from the save box, and the vibration switch acts
 * when a play is requested, not on each step.
 */
#include "FeedbackFixture.h"

#include "Platform/Haptics/NullHapticDevice.h"

#include <gtest/gtest.h>

#include <vector>

using namespace FeedbackTest;
using Platform::HapticCallKind;
using Zumbrat::HapticBuilder;
using Zumbrat::HapticKind;
using Zumbrat::HapticModule;
using Zumbrat::HapticTick;

namespace {

class HapticModuleTest : public FeedbackFixture {
protected:
    void SetUp() override {
        FeedbackFixture::SetUp();
        module = Platform::GameObject::Create("Haptics")->AddComponent<HapticModule>();
    }
    // Lasts 0.125 s plus a delay of 0.0625 s, which is 4 + 2 = 6 steps of 1/32 s. Both values are
    // exact in binary, so the step counts carry no rounding.
    static HapticTick Preset(int aPreset) {
        HapticTick tick;
        tick.kind = HapticKind::Simple;
        tick.pressetType = aPreset;
        tick.duration = 0.125f;
        tick.delay = 0.0625f;
        return tick;
    }
    // The steps (of 1/32 s, binary exact) at which a tick was played, up to aSteps.
    std::vector<int> TickSteps(int aSteps) {
        // Must be called after Play: a tick that is already recorded counts as step 0.
        std::vector<int> steps;
        std::size_t seen = HapticCalls().size();
        if (seen > 0) steps.push_back(0);
        for (int step = 1; step <= aSteps; ++step) {
            HapticModule::Step(1.0f / 32.0f);
            if (HapticCalls().size() > seen) steps.push_back(step);
            seen = HapticCalls().size();
            if (!HapticModule::IsPlaying()) {
                steps.push_back(-step); // the end, as a negative step
                break;
            }
        }
        return steps;
    }
    Platform::Ref<HapticModule> module;
};

TEST_F(HapticModuleTest, ASequenceStartsEachTickAfterThePreviousDurationAndDelay) {
    HapticBuilder builder{true, {Preset(4), Preset(5), Preset(6)}};
    HapticModule::Play(builder);
    // Ticks start every 6 steps. The last one's duration and delay also run out before the
    // sequence ends, at step 18.
    EXPECT_EQ(TickSteps(40), (std::vector<int>{0, 6, 12, -18}));
    ASSERT_EQ(HapticCalls().size(), 3u);
    EXPECT_EQ(HapticCalls()[2].preset, 6);
}

TEST_F(HapticModuleTest, ANewSequenceReplacesTheRunningOneAndStopEndsItOnTheDevice) {
    HapticModule::Play(HapticBuilder{true, {Preset(4), Preset(5)}});
    HapticModule::Step(1.0f / 32.0f);
    HapticModule::Play(HapticBuilder{true, {Preset(7)}});
    // The replacement starts from its own first tick with a zero timer, not from the time already
    // run.
    EXPECT_EQ(HapticModule::CurrentStep(), 0u);
    EXPECT_EQ(HapticModule::Timer(), 0.0f);
    EXPECT_EQ(HapticCalls().back().preset, 7);
    HapticModule::Stop();
    EXPECT_FALSE(HapticModule::IsPlaying());
    EXPECT_EQ(HapticCalls().back().kind, HapticCallKind::Stop);
}

TEST_F(HapticModuleTest, VibrationOffGatesEveryPlayButNotTicksAlreadyScheduled) {
    HapticModule::Play(HapticBuilder{true, {Preset(4), Preset(5)}});
    SetVibration(false);
    HapticModule::PlayPreset(4);
    HapticModule::PlayConstant(0.5f, 0.5f, 0.1f);
    HapticModule::PlayEmphasis(0.5f, 0.5f);
    // A refused Play must also leave the running sequence in place: preset 5 still follows below.
    HapticModule::Play(HapticBuilder{true, {Preset(8)}});
    // The one call is preset 4, sent by Play before the switch went off.
    EXPECT_EQ(HapticCalls().size(), 1u);
    for (int i = 0; i < 6; ++i) HapticModule::Step(1.0f / 32.0f);
    ASSERT_EQ(HapticCalls().size(), 2u);
    EXPECT_EQ(HapticCalls()[1].preset, 5);
}

TEST_F(HapticModuleTest, PatternsReachTheDeviceWithTheirValues) {
    HapticModule::PlayPreset(5);
    HapticModule::PlayConstant(0.25f, 0.5f, 0.75f);
    HapticModule::PlayEmphasis(0.5f, 0.25f);
    HapticTick clip;
    clip.kind = HapticKind::Clip;
    clip.clip = "Haptics/buzz";
    HapticModule::Play(HapticBuilder{true, {clip}});
    const auto& calls = HapticCalls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].preset, 5);
    EXPECT_EQ(calls[1].kind, HapticCallKind::Constant);
    EXPECT_EQ(calls[1].duration, 0.75f);
    EXPECT_EQ(calls[2].kind, HapticCallKind::Emphasis);
    EXPECT_EQ(calls[3].clip, "Haptics/buzz");
}

TEST_F(HapticModuleTest, AnEnabledBuilderWithoutTicksAndADisabledOneAreSkipped) {
    HapticModule::Play(HapticBuilder{true, {}});
    HapticModule::Play(HapticBuilder{false, {Preset(4)}});
    EXPECT_TRUE(HapticCalls().empty());
    EXPECT_FALSE(HapticModule::IsPlaying());
    // Two skipped plays, but just one of them logs a warning.
    EXPECT_EQ(Messages(Platform::LogType::Warning).size(), 1u);
}

} // namespace
