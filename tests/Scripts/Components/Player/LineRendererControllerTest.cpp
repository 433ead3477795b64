/*
 * Drives a line's alpha fades and its point-by-point shrinking and growing with hand-run frames of
 * 0.25 seconds, then checks alpha, point count and callbacks. The fixture puts line and fader on
 * one object and runs one frame first, so each test begins with a known frame delta and durations
 * divide into whole frames.
 */
#include "Scripts/Components/Player/LineRendererController.h"

#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Render/LineRenderer.h"
#include "Platform/Scene/GameObject.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace Platform;
using Zumbrat::LineRendererController;

namespace {

class LineRendererControllerTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        auto object = GameObject::Create("Line");
        line = object->AddComponent<LineRenderer>();
        line->SetColors(Color(1, 0, 0, 1), Color(0, 0, 1, 1));
        fader = object->AddComponent<LineRendererController>();
        fader->GetRewfs();
        PlayerLoop::RunFrame(0.25); // frame delta 0.25 from here on
    }
    float Alpha() const { return line->colorGradient.Evaluate(0.0f).w; }

    Ref<LineRenderer> line;
    Ref<LineRendererController> fader;
};

TEST_F(LineRendererControllerTest, HideFadesToZeroOverItsDurationThenCallsBack) {
    int done = 0;
    std::vector<float> alphas;
    fader->HideLine(0.5f, [&] { ++done; });
    // Read before any frame runs: the call itself leaves alpha at 1. Each frame then takes 0.25 /
    // 0.5 = half of the fade, and the extra third frame shows that the callback does not repeat.
    alphas.push_back(Alpha());
    for (int i = 0; i < 3; ++i) {
        PlayerLoop::RunFrame(0.25);
        alphas.push_back(Alpha());
    }
    EXPECT_EQ(alphas, (std::vector<float>{1.0f, 0.5f, 0.0f, 0.0f}));
    EXPECT_EQ(done, 1);
    // One alpha key; the colour keys are the line's own.
    EXPECT_EQ(line->colorGradient.alphaKeys().size(), 1u);
    EXPECT_EQ(line->colorGradient.Evaluate(1.0f), glm::vec4(0, 0, 1, 0));
}

TEST_F(LineRendererControllerTest, ShowFadesInAndZeroDurationJumpsToTheEnd) {
    fader->ShowLine(0.5f);
    // Showing starts from alpha 0 inside the call, even though the line was fully visible before
    // it.
    EXPECT_EQ(Alpha(), 0.0f);
    PlayerLoop::RunFrames(2, 0.25);
    EXPECT_EQ(Alpha(), 1.0f);
    int done = 0;
    // With no duration the fade completes inside the call, callback included; no frame runs before
    // the checks.
    fader->HideLine(0.0f, [&] { ++done; });
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(LineRendererControllerTest, PointRunsStepOnePointPerFrame) {
    line->setPositionCount(3);
    fader->HideLineRenderer();
    // The first point goes inside the call, so the count is already 2 here. The last frame shows
    // the run stopping at 0.
    std::vector<int> counts{line->positionCount()};
    for (int i = 0; i < 3; ++i) {
        PlayerLoop::RunFrame(0.25);
        counts.push_back(line->positionCount());
    }
    EXPECT_EQ(counts, (std::vector<int>{2, 1, 0, 0}));
    fader->ShowLineRenderer(2);
    PlayerLoop::RunFrames(3, 0.25);
    EXPECT_EQ(line->positionCount(), 2);
}

TEST_F(LineRendererControllerTest, WithoutALineTheFadeStillEnds) {
    fader->lineRenderer.Reset();
    int done = 0;
    fader->HideLine(0.5f, [&] { ++done; });
    PlayerLoop::RunFrames(3, 0.25);
    EXPECT_EQ(done, 1);
    fader->HideLineRenderer();
}

} // namespace
