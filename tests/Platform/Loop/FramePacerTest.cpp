// The windowed loop's pacing to the target frame rate, on a manual clock: each frame "works" by
// advancing the clock, and each sleep advances it by what was asked (plus a scripted overshoot).
#include "Platform/Loop/FramePacer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Platform::FramePacer;
using Platform::ManualClock;

struct PacedRun {
    std::vector<double> frameEnds; // clock time after each EndFrame
    int sleeps = 0;
};

// Runs one frame per entry of aWork (seconds of work each) at aTarget.
PacedRun RunPaced(const std::vector<double>& aWork, int aTarget, double aOvershoot = 0.0) {
    ManualClock clock;
    PacedRun run;
    FramePacer pacer(clock, [&](double aSeconds) {
        ++run.sleeps;
        clock.Advance(aSeconds + aOvershoot);
    });
    for (double work : aWork) {
        clock.Advance(work);
        pacer.EndFrame(aTarget);
        run.frameEnds.push_back(clock.Now());
    }
    return run;
}

std::vector<double> Intervals(const PacedRun& aRun) {
    std::vector<double> out;
    for (std::size_t i = 1; i < aRun.frameEnds.size(); ++i) out.push_back(aRun.frameEnds[i] - aRun.frameEnds[i - 1]);
    return out;
}

TEST(FramePacer, FastFramesAreHeldToTheTargetRate) {
    struct Case {
        int target;
        double work;
    };
    for (const Case c : {Case{60, 0.001}, Case{60, 0.015}, Case{30, 0.005}, Case{144, 0.0}}) {
        SCOPED_TRACE(c.target);
        const PacedRun run = RunPaced(std::vector<double>(20, c.work), c.target);
        for (double interval : Intervals(run)) EXPECT_NEAR(interval, 1.0 / c.target, 1e-9);
    }
}

TEST(FramePacer, NoTargetNeverSleeps) {
    for (int target : {0, -1}) {
        const PacedRun run = RunPaced(std::vector<double>(10, 0.001), target);
        EXPECT_EQ(run.sleeps, 0);
        EXPECT_NEAR(run.frameEnds.back(), 0.010, 1e-9);
    }
}

TEST(FramePacer, LateWakingIsMadeUpSoTheAverageStaysOnTarget) {
    // Every sleep wakes 2 ms late; sixty frames still take one second (give or take one overshoot).
    const PacedRun run = RunPaced(std::vector<double>(61, 0.004), 60, 0.002);
    EXPECT_NEAR(run.frameEnds.back() - run.frameEnds.front(), 1.0, 0.0021);
}

TEST(FramePacer, ASlowFrameIsNotFollowedByABurst) {
    // Frames of 2 ms, one of 100 ms, then 2 ms again: after the slow one the rate is the
    // target's again, never faster.
    std::vector<double> work(10, 0.002);
    work[4] = 0.100;
    const std::vector<double> intervals = Intervals(RunPaced(work, 60));
    for (std::size_t i = 0; i < intervals.size(); ++i) {
        SCOPED_TRACE(i);
        if (i == 3)
            EXPECT_NEAR(intervals[i], 0.100, 1e-9); // the slow frame itself
        else
            EXPECT_NEAR(intervals[i], 1.0 / 60.0, 1e-9);
    }
}

TEST(FramePacer, AChangedTargetTakesEffectFromTheNextFrame) {
    ManualClock clock;
    FramePacer pacer(clock, [&](double aSeconds) { clock.Advance(aSeconds); });
    for (int i = 0; i < 3; ++i) pacer.EndFrame(60);
    double before = clock.Now();
    pacer.EndFrame(30); // the schedule starts again here
    EXPECT_EQ(clock.Now(), before);
    before = clock.Now();
    pacer.EndFrame(30);
    EXPECT_NEAR(clock.Now() - before, 1.0 / 30.0, 1e-9);
}

} // namespace
