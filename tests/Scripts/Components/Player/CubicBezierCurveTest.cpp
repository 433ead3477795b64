/*
 * Checks a leg's curve: how it samples an arc from body to foot into a line, and how that line is
 * revealed and erased over time. MakeLeg supplies a wired leg; tests draw the arc first, start
 * Show or Hide, then advance PlayerLoop by fixed steps and read the line's point count after each.
 * The curve keeps its full set of sampled points while the line exposes a prefix of them, so
 * growing and shrinking are changes of count. Other tests cover resizing, odd durations, absent
 * references and deactivation in mid-run.
 */
#include "LegFixture.h"

#include "Platform/Core/Context.h"
#include "Platform/Log/Debug.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Render/NullRenderer.h"
#include "Platform/Render/SceneRenderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace Platform;
using namespace LegTest;
using Zumbrat::CubicBezierCurve;

namespace {

class CubicBezierCurveTest : public TestSupport::StaticsFixture {
protected:
    // Counts of the line after the run's first step and after each later frame, until the
    // callback has run (and one frame more, to see that nothing changes afterwards).
    struct Trace {
        std::vector<int> counts;
        int callbacks = 0;
        // Index into counts of the entry recorded on the frame that called back; -1 as long as no
        // callback has come.
        int callbackStep = -1;
    };
    // Starts a run through aStart, which receives the completion callback to pass on, and records
    // the count at once and after each frame. The callback fires inside RunFrame, before that
    // frame's count is pushed, so counts.size() is then the index of the entry about to be added:
    // for {0, 25, 50} it is 2. The frame limit ends the loop if a run never completes.
    template <class Start>
    Trace Follow(const Leg& aLeg, double aDelta, Start aStart, int aMaxFrames = 40) {
        Trace trace;
        aStart([&trace] {
            ++trace.callbacks;
            trace.callbackStep = static_cast<int>(trace.counts.size());
        });
        trace.counts.push_back(aLeg.line->positionCount());
        for (int i = 0; i < aMaxFrames && trace.callbacks == 0; ++i) {
            PlayerLoop::RunFrame(aDelta);
            trace.counts.push_back(aLeg.line->positionCount());
        }
        return trace;
    }
};

// Fifty segments need 51 points, one more than the segments, and the step is 1 / 50 = 0.02. The
// helper is told the number of segments, not of points.
TEST_F(CubicBezierCurveTest, CreationSizesTheLineAndTellsTheHelperItsSteps) {
    const Leg leg = MakeLeg();
    EXPECT_EQ(leg.line->positionCount(), 51);
    EXPECT_EQ(leg.curve->points().size(), 51u);
    EXPECT_EQ(leg.curve->step(), 0.02f);
    EXPECT_EQ(leg.curve->startPointsCount(), 50);
    EXPECT_EQ(leg.helper->Steps(), 50.0f);
    EXPECT_EQ(leg.curve->TrajectoryHelper, leg.helper);
    EXPECT_EQ(leg.curve->LineRenderer(), leg.line);
}

// Four segments put samples at t = 0, 0.25, 0.5, 0.75 and 1. With the foot at x = 10 the x values
// rise by 2.5, while the height climbs to 25 halfway and falls back to 0.
TEST_F(CubicBezierCurveTest, DrawSamplesTheArcFromBodyToFoot) {
    const Leg leg = MakeLeg({.numberOfPoints = 4});
    leg.curve->DrawByTrajectoryHelper();
    EXPECT_THAT(leg.line->positions(), ::testing::ElementsAre(Vector3(0, 0, 0), Vector3(2.5f, 12.5f, 0), Vector3(5, 25, 0),
                                                             Vector3(7.5f, 12.5f, 0), Vector3(10, 0, 0)));
    leg.curve->CanUpdate = false;
    leg.foot->setPosition({20, 0, 0});
    leg.curve->OnUpdate();
    EXPECT_EQ(leg.line->GetPosition(4), Vector3(10, 0, 0)) << "no redraw while CanUpdate is off";
    leg.curve->CanUpdate = true;
    leg.curve->OnUpdate();
    EXPECT_EQ(leg.line->GetPosition(4), Vector3(20, 0, 0));
}

TEST_F(CubicBezierCurveTest, UpdateLengthGivesFreshPointsAndResetRestoresTheCount) {
    const Leg leg = MakeLeg();
    leg.curve->DrawByTrajectoryHelper();
    // Changing the length discards the drawn arc: the 11 new points are all zero until the next
    // draw.
    leg.curve->UpdateLength(10);
    EXPECT_EQ(leg.line->positionCount(), 11);
    EXPECT_EQ(leg.curve->numberOfPoints, 10);
    EXPECT_EQ(leg.curve->points(), std::vector<Vector3>(11, Vector3(0.0f)));

    // Writing the field does not resize anything by itself; UpdatePositionsCount applies it to the
    // line and to currentNumberOfPoints.
    leg.curve->numberOfPoints = 50;
    leg.curve->UpdatePositionsCount();
    EXPECT_EQ(leg.line->positionCount(), 51);
    EXPECT_EQ(leg.curve->currentNumberOfPoints(), 50);
}

// Scaling adds segments without making them shorter, so the seventh point lies at t = 6 * 0.25 =
// 1.5, beyond the normal range of 0 to 1.
TEST_F(CubicBezierCurveTest, ScaledCountKeepsTheStepAndDrawsPastTheEndPoint) {
    const Leg leg = MakeLeg({.numberOfPoints = 4});
    leg.curve->UpdatePositionsCount(1.5f); // trunc(4 * 1.5) = 6 segments at step 0.25
    EXPECT_EQ(leg.line->positionCount(), 7);
    EXPECT_EQ(leg.helper->Steps(), 6.0f);
    leg.curve->DrawByTrajectoryHelper();
    EXPECT_EQ(leg.line->GetPosition(6), Vector3(10, 0, 0)) << "t = 1.5: clamped straight part, curve held at its end";
}

// The count is the elapsed share of 50, rounded down and capped. With eight frames of 1/64 s in
// 0.125 s, the first gives 50 / 8 = 6.25, so 6, and the second 12.5, so 12. With 1/60 s in 0.075 s
// the fifth frame would give 55.5 and is held at 50. The leading 0 shows that Show empties the
// line immediately, before any frame.
TEST_F(CubicBezierCurveTest, BuildRunCountsPerFrame) {
    struct Case {
        double delta;
        float duration;
        std::vector<int> counts;
    };
    const Case cases[] = {
        {1.0 / 64.0, 0.125f, {0, 6, 12, 18, 25, 31, 37, 43, 50}},
        {1.0 / 60.0, 0.075f, {0, 11, 22, 33, 44, 50}},
        {0.25, 0.5f, {0, 25, 50}},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh context, so objects and runs of the previous case cannot
        // affect its frames.
        Platform::Context::Current().Reset();
        const Leg leg = MakeLeg();
        leg.curve->DrawByTrajectoryHelper();
        const Trace trace = Follow(leg, c.delta, [&](auto done) { leg.curve->Show(c.duration, done); });
        EXPECT_EQ(trace.counts, c.counts) << "duration " << c.duration;
        EXPECT_EQ(trace.callbacks, 1);
        EXPECT_EQ(trace.callbackStep, static_cast<int>(c.counts.size()) - 1) << "called back on the completing step";
        // The shown prefix is the drawn arc; the last point stays hidden.
        EXPECT_EQ(leg.line->GetPosition(49), leg.curve->points()[49]);
        // One more frame after completion must neither reveal the 51st point nor call back again.
        PlayerLoop::RunFrame(c.delta);
        EXPECT_EQ(leg.line->positionCount(), 50);
        EXPECT_EQ(trace.callbacks, 1);
    }
}

// Erasing starts from all 51 points, not the 50 that a build ends with, and keeps the remaining
// share rounded down: after one of eight frames 51 * 7 / 8 = 44.6, so 44. Hide itself removes
// nothing; the first loss comes with the first frame.
TEST_F(CubicBezierCurveTest, EraseRunShrinksFromTheEndAndEndsEmpty) {
    const Leg leg = MakeLeg();
    leg.curve->DrawByTrajectoryHelper();
    // A copy made before erasing, so each remaining point can be compared with its original.
    // Points must vanish from the foot end without the rest moving.
    const std::vector<Vector3> drawn = leg.curve->points();
    std::vector<int> kept;
    bool prefixIntact = true;
    int callbacks = 0;
    leg.curve->Hide(0.125f, [&] { ++callbacks; });
    kept.push_back(leg.line->positionCount());
    for (int i = 0; i < 12 && callbacks == 0; ++i) {
        PlayerLoop::RunFrame(1.0 / 64.0);
        kept.push_back(leg.line->positionCount());
        for (int p = 0; p < leg.line->positionCount(); ++p)
            prefixIntact = prefixIntact && leg.line->GetPosition(p) == drawn[static_cast<std::size_t>(p)];
    }
    EXPECT_EQ(kept, (std::vector<int>{51, 44, 38, 31, 25, 19, 12, 6, 0}));
    EXPECT_TRUE(prefixIntact);
    EXPECT_EQ(callbacks, 1);
}

// Looks at the line from the renderer's side: the backend must receive only the revealed prefix,
// 25 points after half of the 0.5 s and 50 from then on.
TEST_F(CubicBezierCurveTest, TheNullRendererSeesTheGrowingLineEachFrame) {
    NullRenderer backend;
    SceneRenderer::Install(backend);
    const Leg leg = MakeLeg();
    leg.curve->DrawByTrajectoryHelper();
    leg.curve->Show(0.5f);
    std::vector<std::uint32_t> drawn;
    for (int i = 0; i < 3; ++i) {
        PlayerLoop::RunFrame(0.25);
        drawn.push_back(backend.Lines().at(0).pointCount);
    }
    EXPECT_EQ(drawn, (std::vector<std::uint32_t>{25, 50, 50}));
    EXPECT_EQ(backend.LinePoints(0)[24], leg.curve->points()[24]);
}

// Zero, negative and NaN durations cannot be divided into progress, so both runs jump to their
// final count and call back inside Show or Hide, before any frame. The three frames afterwards
// check that no run was left behind to call back twice.
TEST_F(CubicBezierCurveTest, DegenerateDurationsCompleteAtOnceWithOneCallback) {
    for (const float duration : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        Platform::Context::Current().Reset();
        const Leg leg = MakeLeg();
        int built = 0;
        int erased = 0;
        leg.curve->Show(duration, [&] { ++built; });
        EXPECT_EQ(built, 1) << duration;
        EXPECT_EQ(leg.line->positionCount(), 50);
        leg.curve->Hide(duration, [&] { ++erased; });
        EXPECT_EQ(erased, 1) << duration;
        EXPECT_EQ(leg.line->positionCount(), 0);
        PlayerLoop::RunFrames(3, 1.0 / 64.0);
        EXPECT_EQ(built + erased, 2);
    }
}

// Arguments are elapsed time, duration and the full count. Elapsed 9 of 0.5 is a ratio of 18, held
// at 50, and negative time counts as no progress. NaN and infinity have to be settled before
// conversion, because turning such a float into an int is undefined in C++. An infinite duration
// makes the ratio 0, so an erase keeps all 51 points.
TEST_F(CubicBezierCurveTest, StepCountsStayInRangeForAnyInput) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(CubicBezierCurve::BuildStepCount(-1.0f, 0.5f, 50), 0);
    EXPECT_EQ(CubicBezierCurve::BuildStepCount(9.0f, 0.5f, 50), 50);
    EXPECT_EQ(CubicBezierCurve::BuildStepCount(nan, 0.5f, 50), 0);
    EXPECT_EQ(CubicBezierCurve::BuildStepCount(inf, 0.5f, 50), 50);
    EXPECT_EQ(CubicBezierCurve::BuildStepCount(0.25f, 0.5f, 0), 0);
    EXPECT_EQ(CubicBezierCurve::EraseStepCount(-1.0f, 0.5f, 51), 51);
    EXPECT_EQ(CubicBezierCurve::EraseStepCount(inf, 0.5f, 51), 0);
    EXPECT_EQ(CubicBezierCurve::EraseStepCount(0.25f, inf, 51), 51);
}

// With no segments the step is 0 rather than 1 / 0, and the single point stays at the body. A run
// with nothing to reveal or erase must still report completion, or a caller waiting for the
// callback would be stuck.
TEST_F(CubicBezierCurveTest, ZeroSegmentsAndZeroLengthRunsNeitherHangNorMakeNaN) {
    const Leg leg = MakeLeg({.numberOfPoints = 0});
    EXPECT_EQ(leg.line->positionCount(), 1);
    EXPECT_EQ(leg.curve->step(), 0.0f);
    leg.curve->DrawByTrajectoryHelper();
    EXPECT_EQ(leg.line->GetPosition(0), Vector3(0.0f));
    int done = 0;
    leg.curve->Show(0.125f, [&] { ++done; }); // a build to 0 points
    EXPECT_EQ(done, 1);
    leg.line->setPositionCount(0);
    leg.curve->Hide(0.125f, [&] { ++done; }); // an erase of an empty line
    EXPECT_EQ(done, 2);
}

// A leg without a line logs one error on creation, and its runs call back at once instead of
// waiting for points that cannot appear.
TEST_F(CubicBezierCurveTest, MissingPiecesAreLoggedOnceAndRunsStillComplete) {
    const Leg leg = MakeLeg({.withLine = false});
    EXPECT_EQ(Messages(LogType::Error).size(), 1u);
    int done = 0;
    leg.curve->Show(0.125f, [&] { ++done; });
    leg.curve->Hide(0.125f, [&] { ++done; });
    EXPECT_EQ(done, 2);
    leg.curve->UpdateLength(10);
    EXPECT_EQ(leg.curve->numberOfPoints, 50) << "no line, no length change";

    const Leg loose = MakeLeg();
    // Two draws without an end point add just one error to the earlier one, hence 2 in total. The
    // points keep their zero values.
    loose.curve->EndPoint.Reset();
    loose.curve->DrawByTrajectoryHelper();
    loose.curve->DrawByTrajectoryHelper();
    EXPECT_EQ(Messages(LogType::Error).size(), 2u);
    EXPECT_EQ(loose.line->GetPosition(50), Vector3(0.0f));
}

// Deactivating the object drops the run without its callback, so code waiting on it must handle
// that case itself. Four frames of 0.25 s cover twice the duration, and the line stays at the 0
// points Show left.
TEST_F(CubicBezierCurveTest, RunEndsQuietlyWithItsObject) {
    const Leg leg = MakeLeg();
    int done = 0;
    leg.curve->Show(0.5f, [&] { ++done; });
    leg.object->SetActive(false);
    PlayerLoop::RunFrames(4, 0.25);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(leg.line->positionCount(), 0);
}

// At t = 0.5 the cubic weights are 0.125, 0.375, 0.375 and 0.125, so x = 0.375 * 4 + 0.125 * 4 = 2
// and y = 2 * 0.375 * 4 = 3. Strength 0 removes both inner terms without rescaling the others,
// leaving x = 0.125 * 4 = 0.5 instead of the midpoint 2.
TEST_F(CubicBezierCurveTest, BezierPointWeighsTheInnerPointsByStrength) {
    const Leg leg = MakeLeg();
    const Vector3 p0(0, 0, 0), p1(0, 4, 0), p2(4, 4, 0), p3(4, 0, 0);
    EXPECT_EQ(leg.curve->CalculateBezierPoint(0.5f, p0, p1, p2, p3), Vector3(2, 3, 0));
    leg.curve->curveStrength = 0.0f;
    EXPECT_EQ(leg.curve->CalculateBezierPoint(0.5f, p0, p1, p2, p3), Vector3(0.5f, 0, 0));
}

} // namespace
