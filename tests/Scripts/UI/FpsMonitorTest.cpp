// The frame-rate monitor on a fixed clock: the 50-sample average and its critical event, hard
// calculations pausing the samples, the whole rate's rounding and clamping (a zero frame time
// included) and the watch list.
#include "Scripts/UI/FpsMonitor.h"

#include "Platform/Core/Time.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using Zumbrat::FpsMonitor;

namespace {

// Ticks the static monitor by hand on chosen frame times, so no result depends on the real clock.
// Settle brings the smoothed rate to a steady value while sampling is paused, OneSet then runs
// until a full set has been averaged, and the fixture collects each critical event in a list.
// Because the monitor is static, the tests count on starting from its defaults, such as a whole
// rate of 60.
class FpsMonitorTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        FpsMonitor::EventCriticalFpsReached().Add([this](float aFps) { events.push_back(aFps); });
    }

    // One frame of aDelta seconds, then the monitor's tick.
    static void Frame(double aDelta) {
        Platform::Time::Internal::BeginFrame(aDelta);
        FpsMonitor::Execute();
    }
    // Lets the smoothed rate settle on 1 / aDelta without taking samples.
    static void Settle(double aDelta) {
        // The open calculation holds the sample index still, so rates from the warm-up stay out of
        // the next average. Time still advances: 300 frames of 0.05 s are 15 s.
        FpsMonitor::BeginHardCalculations();
        for (int i = 0; i < 300; ++i) Frame(aDelta);
        FpsMonitor::EndHardCalculations();
    }
    // Frames of aDelta until one more full set of samples has been averaged.
    static void OneSet(double aDelta) {
        int samples = 0;
        int last = FpsMonitor::SampleIndex();
        // Counts changes of the index and not frames, since one sample can take several frames. It
        // must start at index 0, because only then do kSampleCount changes bring the index round
        // to 0 for the check below.
        while (samples < FpsMonitor::kSampleCount) {
            Frame(aDelta);
            if (FpsMonitor::SampleIndex() != last) ++samples;
            last = FpsMonitor::SampleIndex();
        }
        ASSERT_EQ(FpsMonitor::SampleIndex(), 0);
    }

    std::vector<float> events;
};

struct RateCase {
    double delta;
    bool raises;
    float rate;
};

TEST_F(FpsMonitorTest, AFullSetAtOrBelowTheCriticalRateRaisesTheEventOnce) {
    // 20 and 10 frames per second raise the event and 30 does not, so the default critical rate
    // lies between about 20 and just under 30.
    const RateCase cases[] = {{0.05, true, 20.0f}, {1.0 / 30.0, false, 30.0f}, {0.1, true, 10.0f}};
    for (const RateCase& c : cases) {
        // The cases share one monitor: the list is emptied here, and Settle must run long enough
        // for the previous case's rate to fade.
        events.clear();
        Settle(c.delta);
        OneSet(c.delta);
        EXPECT_NEAR(FpsMonitor::AverageFps(), c.rate, 1e-3f) << c.rate;
        ASSERT_EQ(events.size(), c.raises ? 1u : 0u) << c.rate;
        if (c.raises) {
            EXPECT_NEAR(events[0], c.rate, 1e-3f);
        }
    }
}

TEST_F(FpsMonitorTest, AnAverageEqualToTheCriticalRateRaises) {
    Settle(1.0 / 32.0);
    OneSet(1.0 / 32.0);
    ASSERT_TRUE(events.empty());
    // The next set repeats the same settled samples, so its average is the same number.
    const float average = FpsMonitor::AverageFps();
    // Takes the measured average instead of 32, because smoothing may leave it a few bits away and
    // this case needs exact equality.
    FpsMonitor::SetCriticalFps(average);
    OneSet(1.0 / 32.0);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], average);
}

TEST_F(FpsMonitorTest, HardCalculationsStopTheSamplesAndNest) {
    for (int i = 0; i < 10; ++i) Frame(0.05);
    const int index = FpsMonitor::SampleIndex();
    // Were the index still 0, the checks below would also pass for a monitor that never samples.
    EXPECT_GT(index, 0);

    FpsMonitor::BeginHardCalculations();
    FpsMonitor::BeginHardCalculations();
    for (int i = 0; i < 20; ++i) Frame(0.05);
    EXPECT_EQ(FpsMonitor::SampleIndex(), index);
    FpsMonitor::EndHardCalculations();
    for (int i = 0; i < 20; ++i) Frame(0.05);
    EXPECT_EQ(FpsMonitor::SampleIndex(), index) << "one of two calculations is still open";
    FpsMonitor::EndHardCalculations();
    Frame(0.05);
    Frame(0.05);
    // Two 0.05 s frames bring one sample. At most 10 samples came before, so the index is far from
    // wrapping at 50.
    EXPECT_EQ(FpsMonitor::SampleIndex(), index + 1) << "sampling resumes where it stopped";

    // An End with no matching Begin leaves the count at 0, not -1; otherwise the next Begin would
    // only return it to 0 and pause nothing.
    FpsMonitor::EndHardCalculations();
    EXPECT_EQ(FpsMonitor::HardCalculationsCount(), 0);
    FpsMonitor::BeginHardCalculations();
    EXPECT_EQ(FpsMonitor::HardCalculationsCount(), 1);
}

TEST_F(FpsMonitorTest, TheWholeRateRoundsHalvesToEvenAndStaysInRange) {
    struct Case {
        float rate;
        int whole;
    };
    // 59.5 and 58.5 are both halves, and rounding up would turn the second into 59. Converting NaN
    // or an infinity to int is undefined in C++, so those inputs have to be settled before any
    // cast.
    const Case cases[] = {{612.4f, 499},
                          {59.5f, 60},
                          {58.5f, 58},
                          {60.4f, 60},
                          {-3.0f, 0},
                          {std::numeric_limits<float>::infinity(), 499},
                          {-std::numeric_limits<float>::infinity(), 0},
                          {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases) EXPECT_EQ(FpsMonitor::ToWholeFps(c.rate), c.whole) << c.rate;
}

TEST_F(FpsMonitorTest, ZeroFrameTimesReadAsTheTopRate) {
    // The smoothed frame time stays 0, so the counter's rate is infinite.
    FpsMonitor::SetUpdateInterval(0.0f);
    Frame(0.0);
    Frame(0.0);
    EXPECT_EQ(FpsMonitor::CurrentFps(), FpsMonitor::kMaxFps);
    Frame(0.016);
    // 625 is 1 / 0.0016, so one frame moves the smoothed time a tenth of the way from 0 to 0.016;
    // the result is then cut to 499.
    EXPECT_EQ(FpsMonitor::CurrentFps(), 499) << "one 16 ms frame from 0 reads 625 per second";
}

TEST_F(FpsMonitorTest, TheWholeRateFollowsTheDisplayInterval) {
    // No frame has run yet, so this is the starting value and not a measurement.
    EXPECT_EQ(FpsMonitor::CurrentFps(), 60);
    for (int i = 0; i < 400; ++i) Frame(1.0 / 40.0);
    EXPECT_EQ(FpsMonitor::CurrentFps(), 40);
}

TEST_F(FpsMonitorTest, WatchReplacesAKnownKeyAndAppendsANewOne) {
    FpsMonitor::Watch("A: ", "1");
    FpsMonitor::Watch("A: ", "2");
    EXPECT_EQ(FpsMonitor::WatchCount(), 1);
    EXPECT_EQ(FpsMonitor::WatchValue("A: "), "2");
    FpsMonitor::Watch("a: ", "3");
    EXPECT_EQ(FpsMonitor::WatchCount(), 2) << "keys match ordinally";
    FpsMonitor::Unwatch("A: ");
    // Removing an unknown key changes nothing: the count drops from 2 to 1 through the known key
    // alone.
    FpsMonitor::Unwatch("missing");
    EXPECT_EQ(FpsMonitor::WatchCount(), 1);
    EXPECT_EQ(FpsMonitor::WatchValue("a: "), "3");
    EXPECT_EQ(FpsMonitor::WatchValue("A: "), "");
}

TEST_F(FpsMonitorTest, WithoutAViewTheVersionIsNotKept) {
    FpsMonitor::SetVersion("v1.4.0 b7");
    EXPECT_EQ(FpsMonitor::Version(), "");
    FpsMonitor::SetVisible(true);
    EXPECT_FALSE(FpsMonitor::IsVisible());
}

TEST_F(FpsMonitorTest, SettingTheAverageIntervalRestartsTheSet) {
    for (int i = 0; i < 10; ++i) Frame(0.05);
    FpsMonitor::SetUpdateAverageFpsInterval(10.0f);
    EXPECT_EQ(FpsMonitor::SampleIndex(), 0);
    EXPECT_FLOAT_EQ(FpsMonitor::UpdateAverageFpsInterval(), 10.0f);
    // 10 s over 50 samples is 0.2 s each. Three frames make 0.1875 s, just short of it, and the
    // fourth makes 0.25 s.
    for (int i = 0; i < 3; ++i) Frame(1.0 / 16.0);
    EXPECT_EQ(FpsMonitor::SampleIndex(), 0) << "a sample now every 0.2 s";
    Frame(1.0 / 16.0);
    EXPECT_EQ(FpsMonitor::SampleIndex(), 1);
}

} // namespace
