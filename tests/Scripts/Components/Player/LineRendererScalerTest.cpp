/*
 * Checks that a line's widths are the ones stored at start times the scale of the followed object.
 * Each update works from the stored pair, so repeated calls do not compound.
 */
#include "Scripts/Components/Player/LineRendererScaler.h"

#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Render/LineRenderer.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

class LineRendererScalerTest : public TestSupport::StaticsFixture {};

TEST_F(LineRendererScalerTest, WidthsFollowTheMainObjectsScaleFromTheStoredOnes) {
    auto creature = GameObject::Create("Creature");
    auto object = GameObject::Create("Leg");
    auto line = object->AddComponent<LineRenderer>();
    line->startWidth = 0.5f;
    line->endWidth = 0.25f;
    auto scaler = object->AddComponent<Zumbrat::LineRendererScaler>();
    scaler->MainObject = RefTo(&creature->transform());
    PlayerLoop::RunFrame(0.25); // Start stores the widths

    creature->transform().setLocalScale({2, 1, 1});
    scaler->UpdateScale();
    EXPECT_EQ(line->startWidth, 1.0f);
    EXPECT_EQ(line->endWidth, 0.5f);
    // Scaling the current width again would give 1.0 * 2 = 2.0.
    scaler->UpdateScale();
    EXPECT_EQ(line->startWidth, 1.0f) << "scales from the stored widths, not the current ones";

    scaler->MainObject.Reset();
    // Without a followed object the widths keep their last values; they do not fall back to the
    // stored 0.5.
    scaler->UpdateScale(); // nothing to follow
    EXPECT_EQ(line->startWidth, 1.0f);
}

} // namespace
