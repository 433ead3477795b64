/*
 * Exercises a line component from two sides: how it stores its points, and what it hands a
 * renderer when submitted. The storage tests resize the line and copy arrays in and out, then read
 * the points back. The submission tests put Submit between BeginFrame and EndFrame of a
 * NullRenderer and read the recorded points, widths and style from it. Widths come from sampling a
 * curve along the line's length, so the later tests change points or curve and compare the new
 * widths.
 */
#include "Platform/Render/LineRenderer.h"
#include "Platform/Render/NullRenderer.h"
#include "Platform/Scene/GameObject.h"
#include "Support/StaticsFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace Platform;
using ::testing::ElementsAre;

namespace {

class LineRendererTest : public TestSupport::StaticsFixture {
protected:
    // Puts the line on a new object per call, so the cases of a loop do not share points.
    Ref<LineRenderer> MakeLine() { return GameObject::Create("Line")->AddComponent<LineRenderer>(); }
};

// Points run along x from aBase: Points(3) gives x = 1, 2, 3. Starting at 1 keeps a written point
// distinct from the zero of an untouched one.
std::vector<Vector3> Points(int aCount, float aBase = 1.0f) {
    std::vector<Vector3> out;
    for (int i = 0; i < aCount; ++i) out.emplace_back(aBase + static_cast<float>(i), 0.0f, 0.0f);
    return out;
}

TEST_F(LineRendererTest, PositionCountKeepsThePrefixAndZeroesNewPoints) {
    auto line = MakeLine();
    line->setPositionCount(3);
    line->SetPositions(Points(3));
    // Shrinking drops the third point for good: growing back to 4 yields a zero there, not the old
    // (3, 0, 0).
    line->setPositionCount(2);
    line->setPositionCount(4);
    EXPECT_THAT(line->positions(), ElementsAre(Vector3(1, 0, 0), Vector3(2, 0, 0), Vector3(0), Vector3(0)));
    // A negative count is taken as 0.
    line->setPositionCount(-5);
    EXPECT_EQ(line->positionCount(), 0);
}

TEST_F(LineRendererTest, SetAndGetPositionsCopyTheShorterOfArrayAndCount) {
    struct Case {
        int count;
        int arrayLength;
        int written;
    };
    // The number written is the smaller of the two lengths: 51 points sent to a line of 6 write 6,
    // and 3 sent to a line of 5 write 3, leaving points 3 and 4 at zero.
    for (const Case c : {Case{51, 51, 51}, Case{6, 51, 6}, Case{0, 51, 0}, Case{5, 3, 3}}) {
        auto line = MakeLine();
        line->setPositionCount(c.count);
        EXPECT_EQ(line->SetPositions(Points(c.arrayLength)), c.written) << c.count << "/" << c.arrayLength;
        EXPECT_EQ(line->positionCount(), c.count) << "sending an array never changes the count";
        // Filled with -1, which Points never produces here, so an element that GetPositions
        // skipped cannot pass for a copied one.
        std::vector<Vector3> back(static_cast<std::size_t>(c.arrayLength), Vector3(-1.0f));
        EXPECT_EQ(line->GetPositions(back), c.written);
        for (int i = 0; i < c.written; ++i) EXPECT_EQ(back[static_cast<std::size_t>(i)].x, 1.0f + static_cast<float>(i));
        for (int i = c.written; i < c.count; ++i) EXPECT_EQ(line->GetPosition(i), Vector3(0.0f)) << "untouched tail";
    }
}

TEST_F(LineRendererTest, SinglePointAccessIgnoresIndexesOutsideTheLine) {
    auto line = MakeLine();
    line->setPositionCount(2);
    line->SetPosition(1, {3, 4, 5});
    // Index 2 is the first past a line of two points. The write is dropped and does not grow the
    // line, as the count check at the end shows.
    line->SetPosition(2, {9, 9, 9});
    line->SetPosition(-1, {9, 9, 9});
    EXPECT_EQ(line->GetPosition(1), Vector3(3, 4, 5));
    EXPECT_EQ(line->GetPosition(7), Vector3(0.0f));
    EXPECT_EQ(line->positionCount(), 2);
}

TEST_F(LineRendererTest, SubmissionCarriesPointsStyleAndCurveWidths) {
    NullRenderer backend;
    auto line = MakeLine();
    line->setPositionCount(3);
    line->SetPositions(std::array{Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(2, 0, 0)});
    line->widthMultiplier = 0.5f;
    line->widthCurve = AnimationCurve::Linear(0.0f, 2.0f, 1.0f, 4.0f);
    line->SetColors(Color(1, 0, 0, 1), Color(0, 0, 1, 1));
    line->useWorldSpace = false;

    backend.BeginFrame(64, 64);
    line->Submit(backend);
    backend.EndFrame();
    ASSERT_EQ(backend.Lines().size(), 1u);
    EXPECT_THAT(backend.LinePoints(0), ElementsAre(Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(2, 0, 0)));
    // The points lie at 0, 1/2 and 1 of the length, so a curve from 2 to 4 gives 2, 3, 4. The
    // multiplier of 0.5 is not worked into these widths; it travels separately in the style.
    EXPECT_THAT(backend.LineWidths(0), ElementsAre(2.0f, 3.0f, 4.0f));
    const LineDraw& style = backend.Lines()[0].style;
    EXPECT_EQ(style.widthMultiplier, 0.5f);
    EXPECT_FALSE(style.useWorldSpace);
    EXPECT_EQ(style.gradient.Evaluate(0.0f), glm::vec4(1, 0, 0, 1));
}

// With no length to divide by, the points are spread evenly by index instead: 0, 1/2 and 1 on a
// curve from 1 to 3 give 1, 2, 3.
TEST_F(LineRendererTest, CurveWidthsOnCoincidentPointsStayFinite) {
    // Leg lines start with every point at the origin.
    NullRenderer backend;
    auto line = MakeLine();
    line->setPositionCount(3);
    line->widthCurve = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 3.0f);
    backend.BeginFrame(64, 64);
    line->Submit(backend);
    backend.EndFrame();
    EXPECT_THAT(backend.LineWidths(0), ElementsAre(1.0f, 2.0f, 3.0f));
}

// The curve's widths are kept between submissions and made again when the points or the curve
// changed.
TEST_F(LineRendererTest, CurveWidthsFollowMovedPointsAndAnEditedCurve) {
    NullRenderer backend;
    auto line = MakeLine();
    line->setPositionCount(3);
    line->SetPositions(std::array{Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(2, 0, 0)});
    line->widthCurve = AnimationCurve::Linear(0.0f, 2.0f, 1.0f, 4.0f);
    const auto widths = [&] {
        backend.BeginFrame(64, 64);
        line->Submit(backend);
        backend.EndFrame();
        return std::vector<float>(backend.LineWidths(0).begin(), backend.LineWidths(0).end());
    };
    // One change to the line and the widths expected after it. The steps build on each other, so
    // their order matters: the third point moved to x = 4 puts the middle one at 1/4 of the
    // length, width 2.5, and sending x = 0, 3, 4 puts it at 3/4, width 3.5. Once the curve is flat
    // at 1, the added point tests only that the number of widths follows the count.
    struct Step {
        const char* what;
        void (*change)(LineRenderer&);
        std::vector<float> expected;
    };
    const Step steps[] = {
        {"unchanged", [](LineRenderer&) {}, {2.0f, 3.0f, 4.0f}},
        {"a point moved", [](LineRenderer& l) { l.SetPosition(2, {4, 0, 0}); }, {2.0f, 2.5f, 4.0f}},
        {"the points sent", [](LineRenderer& l) { l.SetPositions(std::array{Vector3(0), Vector3(3, 0, 0), Vector3(4, 0, 0)}); },
         {2.0f, 3.5f, 4.0f}},
        {"the curve edited", [](LineRenderer& l) { l.widthCurve = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f); }, {1.0f, 1.0f, 1.0f}},
        {"a point added", [](LineRenderer& l) { l.setPositionCount(4); }, {1.0f, 1.0f, 1.0f, 1.0f}},
    };
    for (const Step& step : steps) {
        step.change(*line);
        const std::vector<float> got = widths();
        // Stops the test on a size mismatch, since the loop below indexes expected by the size of
        // got.
        ASSERT_EQ(got.size(), step.expected.size()) << step.what;
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], step.expected[i], 1e-5f) << step.what << " " << i;
    }
}

} // namespace
