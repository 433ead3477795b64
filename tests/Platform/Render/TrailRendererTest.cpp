/*
 * Runs a trail through player loop frames and checks the points it keeps and the line the backend
 * receives. Positions are indexed from the oldest point, while the drawn line runs the other way,
 * from the object back to the oldest point.
 */
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Render/NullRenderer.h"
#include "Platform/Render/SceneRenderer.h"
#include "Platform/Render/TrailRenderer.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Support/StaticsFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Platform;
using ::testing::ElementsAre;

namespace {

class TrailRendererTest : public TestSupport::StaticsFixture {};

TEST_F(TrailRendererTest, KeepsPointsForItsTimeAndDrawsFromTheObjectBack) {
    NullRenderer backend;
    SceneRenderer::Install(backend);
    auto object = GameObject::Create("Prop");
    auto trail = object->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->startColor = Color(1, 0, 0, 1);
    trail->endColor = Color(1, 0, 0, 0);

    // Leaves points at x = 1, 2, 3 and 4. After the last frame their ages are 0.75, 0.5, 0.25 and
    // 0 s, so x = 1 is dropped, while x = 2, exactly as old as the limit, stays.
    for (int i = 1; i <= 4; ++i) {
        object->transform().setPosition({static_cast<float>(i), 0, 0});
        PlayerLoop::RunFrame(0.25);
    }
    // Frames at 0.25, 0.5, 0.75, 1.0: the point of 0.25 is older than 0.5 s.
    EXPECT_EQ(trail->positionCount(), 3);
    EXPECT_EQ(trail->GetPosition(0), Vector3(2, 0, 0));
    // The newest point sits at the object, so the ribbon starts there once.
    EXPECT_THAT(backend.LinePoints(0), ElementsAre(Vector3(4, 0, 0), Vector3(3, 0, 0), Vector3(2, 0, 0)));
    // The far end of the ribbon takes the alpha of endColor, which is 0.
    EXPECT_EQ(backend.Lines()[0].style.gradient.Evaluate(1.0f).w, 0.0f);

    trail->setEnabled(false);
    EXPECT_EQ(trail->positionCount(), 0) << "a disabled trail forgets its points";
}

TEST_F(TrailRendererTest, StillObjectAddsNoPointsAndStoppedEmittingAddsNone) {
    auto object = GameObject::Create("Prop");
    auto trail = object->AddComponent<TrailRenderer>();
    // Three frames without movement leave a single point, not three.
    PlayerLoop::RunFrames(3, 0.25);
    EXPECT_EQ(trail->positionCount(), 1);
    trail->emitting = false;
    // The move would call for a new point, so an unchanged count shows that emitting is what holds
    // it back.
    object->transform().setPosition({5, 0, 0});
    PlayerLoop::RunFrame(0.25);
    EXPECT_EQ(trail->positionCount(), 1);
}

} // namespace
