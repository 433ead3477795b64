/*
 * Checks a sway that adds a sine offset to the points of a line, the random values it starts with,
 * the drift of its amplitude between two bounds, and a separate line resampler. The sway tests
 * call OnUpdate directly, so each call is exactly one step. They set the amplitude and direction
 * by hand after creation, because creation draws both at random.
 */
#include "Scripts/Components/Player/WaveAnimation.h"

#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Random/Random.h"
#include "Platform/Random/ScriptedRandom.h"
#include "Platform/Render/LineRenderer.h"
#include "Platform/Scene/GameObject.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <numbers>

using namespace Platform;
using FenwoldGames::WaveAnimation;

namespace {

class WaveAnimationTest : public TestSupport::StaticsFixture {
protected:
    // A 3-point line at y = 0 with a sway whose phase step is a quarter turn.
    void MakeSway() {
        auto object = GameObject::Create("Leg");
        line = object->AddComponent<LineRenderer>();
        line->setPositionCount(3);
        line->SetPositions(std::array{Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(2, 0, 0)});
        sway = object->AddComponent<WaveAnimation>();
        sway->LineRenderer = line;
        sway->WaveLength = std::numbers::pi_v<float> / 2.0f;
        // Creation has already drawn an offset; zero puts point 0 at phase 0 and point 1 at a
        // quarter turn, where the sine is 1.
        sway->LegOffset = 0;
        sway->CanAnimate = true;
    }
    Ref<LineRenderer> line;
    Ref<WaveAnimation> sway;
};

TEST_F(WaveAnimationTest, CreationDrawsOffsetAmplitudeAndDirection) {
    struct Case {
        Vector2 range;
        float offsetDraw, amplitudeDraw, directionDraw;
        int legOffset;
        float amplitude;
        int direction;
    };
    const Case cases[] = {
        {{2, 5}, 0.5f, 0.5f, 0.0f, 3, 0.05f, 1},    // 3.5 truncates to 3; {-1} gives +1
        {{-5, -2}, 0.5f, 1.0f, 0.9f, -3, 0.1f, -1}, // -3.5 truncates toward zero
    };
    for (const Case& c : cases) {
        // The scripted values are handed out in sequence, so this also fixes the order of the
        // draws: offset, amplitude, direction. In the first row the offset is 2 + 0.5 * 3 = 3.5,
        // and the amplitude is half of 0.1.
        Random::SetSource(std::make_shared<ScriptedRandom>(
            std::initializer_list<float>{c.offsetDraw, c.amplitudeDraw, c.directionDraw}));
        auto object = GameObject::Create("Leg");
        // The object stays inactive until the range is set, because the draws happen when it is
        // activated and would otherwise use the default range.
        object->SetActive(false);
        auto w = object->AddComponent<WaveAnimation>();
        w->Value = c.range;
        object->SetActive(true);
        EXPECT_EQ(w->LegOffset, c.legOffset);
        EXPECT_FLOAT_EQ(w->amplitude(), c.amplitude);
        EXPECT_EQ(w->direction(), c.direction);
    }
}

TEST_F(WaveAnimationTest, OffsetsAccumulateAndTheFootStays) {
    MakeSway();
    sway->SetAmplitudeState(0.05f, 1);
    sway->OnUpdate(); // time 0: sin(0), sin(pi/2); the last point is not written
    EXPECT_FLOAT_EQ(line->GetPosition(0).y, 0.0f);
    EXPECT_FLOAT_EQ(line->GetPosition(1).y, 0.05f);
    EXPECT_EQ(line->GetPosition(2), Vector3(2, 0, 0));
    // No frame has run, so time is still 0 and the same 0.05 is added to the y already in the
    // line.
    sway->OnUpdate();
    EXPECT_FLOAT_EQ(line->GetPosition(1).y, 0.1f) << "the second frame adds to the first";
    EXPECT_EQ(line->GetPosition(2), Vector3(2, 0, 0));
}

TEST_F(WaveAnimationTest, NothingWhileOffOrWithoutALine) {
    MakeSway();
    sway->SetAmplitudeState(0.05f, 1);
    sway->CanAnimate = false;
    sway->OnUpdate();
    EXPECT_EQ(line->GetPosition(1), Vector3(1, 0, 0));
    sway->CanAnimate = true;
    sway->LineRenderer.Reset();
    // With the line reference empty, the update only has to return.
    sway->OnUpdate();
    line->setPositionCount(0);
    sway->LineRenderer = line;
    sway->OnUpdate(); // an empty line
    EXPECT_EQ(line->positionCount(), 0);
}

TEST_F(WaveAnimationTest, AmplitudeDriftsAndTurnsAtBothBounds) {
    MakeSway();
    PlayerLoop::RunFrame(0.25); // a frame delta of 0.25 for the drift
    // This is the upper bound; the lower one is a quarter of it, 0.025. The drift in one step is
    // 0.001 * 0.25 = 0.00025.
    sway->amplitudeY = 0.1f;

    // Direction -1 grows and 1 shrinks. The step passes the bound and only the direction turns;
    // the amplitude is not pulled back to 0.1.
    sway->SetAmplitudeState(0.1f, -1); // growing, at the top
    sway->OnUpdate();
    EXPECT_FLOAT_EQ(sway->amplitude(), 0.10025f);
    EXPECT_EQ(sway->direction(), 1) << "above the bound: shrink";

    sway->SetAmplitudeState(0.025f, 1); // shrinking, at the bottom
    sway->OnUpdate();
    EXPECT_FLOAT_EQ(sway->amplitude(), 0.02475f);
    EXPECT_EQ(sway->direction(), -1) << "below a quarter of the bound: grow";

    sway->SetAmplitudeState(0.05f, 1); // inside: keeps its way
    sway->OnUpdate();
    EXPECT_EQ(sway->direction(), 1);
}

TEST_F(WaveAnimationTest, ResampledLineKeepsItsEnds) {
    const std::vector<Vector3> points{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}};
    // The path is two segments of length 2, so five samples lie 1 apart and the third falls on the
    // corner.
    const auto out = WaveAnimation::GetNewLine(points, 5);
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0], points[0]);
    EXPECT_EQ(out[1], Vector3(1, 0, 0));
    EXPECT_EQ(out[2], Vector3(2, 0, 0));
    EXPECT_EQ(out[4], points[2]);
    EXPECT_TRUE(WaveAnimation::GetNewLine({}, 3).empty());
    // One sample leaves no interval to divide the path by, so this count needs its own handling.
    EXPECT_EQ(WaveAnimation::GetNewLine(points, 1).size(), 1u);
}

} // namespace
