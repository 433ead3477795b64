// The pieces a pickup is made of, built in code: the curve, the slot list, the prop's outline
// and fade, the swallow pulse, the world's rescale about a pivot and the grade parts.
#include "Support/StaticsFixture.h"

#include "Scripts/Components/PickItems/PickItemCollector.h"
#include "Scripts/Components/PickItems/Pickable.h"
#include "Scripts/Components/PickItems/QuadraticBezierCurve.h"
#include "Scripts/Components/Player/GradeComponent.h"
#include "Scripts/Components/Player/ModelScaler.h"
#include "Scripts/Components/Player/ScaleAroundPointJobSystem.h"

#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Render/LineRenderer.h"
#include "Platform/Render/MeshFilter.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Scene/GameObject.h"

#include <gtest/gtest.h>

#include <vector>

using Platform::Ref;
using Platform::Vector3;

namespace {

class PickupPartsTest : public TestSupport::StaticsFixture {};

// Compares axis by axis with an absolute tolerance of 1e-5. The checks are non-fatal, so one call
// can report several axes that are off, each labelled with aWhat.
void ExpectNear(const Vector3& aActual, const Vector3& aExpected, const char* aWhat) {
    EXPECT_NEAR(aActual.x, aExpected.x, 1e-5f) << aWhat;
    EXPECT_NEAR(aActual.y, aExpected.y, 1e-5f) << aWhat;
    EXPECT_NEAR(aActual.z, aExpected.z, 1e-5f) << aWhat;
}

TEST_F(PickupPartsTest, TheCurveSamplesAtHundredthsWhateverItsPointCount) {
    using Zumbrat::QuadraticBezierCurve;
    const Vector3 p0(0, 0, 0), p1(2, 4, 0), p2(4, 0, 0);
    ExpectNear(QuadraticBezierCurve::CalculateQuadraticBezierPoint(0.0f, p0, p1, p2), p0, "t = 0");
    ExpectNear(QuadraticBezierCurve::CalculateQuadraticBezierPoint(1.0f, p0, p1, p2), p2, "t = 1");
    // At t = 0.5 these points give (2, 2, 0): x = 0.5 * 2 + 0.25 * 4 and y = 0.5 * 4.
    ExpectNear(QuadraticBezierCurve::CalculateQuadraticBezierPoint(0.5f, p0, p1, p2), 0.25f * p0 + 0.5f * p1 + 0.25f * p2,
               "t = 0.5");
    // Samples lie 0.01 apart in t, so the last of n points sits at (n - 1) / 100: 51 points stop
    // at t = 0.5, which is (2, 2, 0), and 101 reach t = 1, the end point (4, 0, 0).
    for (const int count : {51, 101}) {
        const auto object = Platform::GameObject::Create("Line");
        object->AddComponent<Platform::LineRenderer>();
        const auto curve = object->AddComponent<QuadraticBezierCurve>();
        curve->startPoint = Platform::RefTo(Platform::GameObject::Create("S")->transform());
        curve->controlPoint = Platform::RefTo(Platform::GameObject::Create("C")->transform());
        curve->endPoint = Platform::RefTo(Platform::GameObject::Create("E")->transform());
        curve->controlPoint->setPosition(p1);
        curve->endPoint->setPosition(p2);
        curve->PointsCount = count;
        curve->DrawQuadraticBezierCurve();
        const Vector3 last = curve->Line()->positions().back();
        ExpectNear(last, count == 51 ? QuadraticBezierCurve::CalculateQuadraticBezierPoint(0.5f, p0, p1, p2) : p2,
                   count == 51 ? "51 points end halfway" : "101 points end at the end point");
        // The curve spans x from 0 to 4, so points left over from the drawing cannot pass for the
        // collapsed line, whose points all sit at the object's own position.
        object->transform().setLocalPosition({7, 0, 0});
        curve->OnReset();
        for (const Vector3& point : curve->Line()->positions()) ExpectNear(point, {7, 0, 0}, "reset collapses the line");
    }
}

TEST_F(PickupPartsTest, FreeSlotsAreTheCollectorsOwnInSlotOrder) {
    const auto object = Platform::GameObject::Create("Creature");
    // The slots are made from ColelctorsCount on activation, so the object stays inactive until
    // the count is set.
    object->SetActive(false);
    const auto collector = object->AddComponent<Zumbrat::PickItemCollector>();
    collector->ColelctorsCount = 3;
    object->SetActive(true);
    const auto& slots = collector->Collectors();
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_FALSE(collector->Busy());
    slots[0]->Busy = true;
    const std::vector<Zumbrat::CollectorData*> free = collector->GetCollectors();
    // The list holds plain pointers to the slots the collector owns, not copies: slot 0 is busy,
    // so slots 1 and 2 remain, lowest index first.
    EXPECT_EQ(free, (std::vector<Zumbrat::CollectorData*>{slots[1].get(), slots[2].get()}));
    free[0]->Busy = true; // writes through to the slot
    EXPECT_TRUE(slots[1]->Busy);
    // Slots 0 and 1 are busy by now, and an inactive slot 2 is no more usable than a busy one.
    // AddCollector below switches that same slot back on, which gives the collector room again.
    slots[2]->Active = false;
    EXPECT_TRUE(collector->Busy()) << "busy or inactive everywhere";
    collector->AddCollector();
    EXPECT_TRUE(slots[2]->Active);
    EXPECT_FALSE(collector->Busy());

    const auto none = Platform::GameObject::Create("Empty");
    none->SetActive(false);
    const auto empty = none->AddComponent<Zumbrat::PickItemCollector>();
    empty->ColelctorsCount = 0;
    none->SetActive(true);
    EXPECT_TRUE(empty->Busy()) << "no slots count as all busy";
}

TEST_F(PickupPartsTest, APropSwitchesItsOutlineOnChangesOnlyAndFadesItsOwnMaterial) {
    const auto object = Platform::GameObject::Create("Prop");
    object->AddComponent<Platform::MeshFilter>();
    const auto renderer = object->AddComponent<Platform::MeshRenderer>();
    const auto prop = object->AddComponent<Zumbrat::Pickable>();
    // The prop has its own material as soon as the component is added, before a frame has run; the
    // outline has to wait for Start.
    EXPECT_TRUE(renderer->hasOwnMaterial());
    EXPECT_TRUE(renderer->material()->IsTransparent());
    EXPECT_EQ(renderer->material()->GetInt("_DstBlend"), 10);
    EXPECT_EQ(renderer->material()->color().a, 1.0f);
    Platform::PlayerLoop::RunFrame(1.0 / 60.0); // Start: the outline, white and off
    ASSERT_TRUE(prop->OutlineEffect());
    EXPECT_FALSE(renderer->outlineEnabled());
    prop->SetOutLineVisible(true);
    EXPECT_TRUE(renderer->outlineEnabled());
    EXPECT_EQ(renderer->outlineColor(), Platform::Color(1, 1, 1, 1));
    renderer->setOutline(false, {1, 1, 1, 1}); // so a second switch would show
    prop->SetOutLineVisible(true);
    EXPECT_FALSE(renderer->outlineEnabled()) << "the same value switches nothing";
    // Both fades are checked without a frame in between, so the alpha changes inside the call
    // itself.
    prop->SetVisible(false);
    EXPECT_FLOAT_EQ(renderer->material()->color().a, 0.55f);
    prop->SetVisible(true);
    EXPECT_FLOAT_EQ(renderer->material()->color().a, 1.0f);
}

// The frames add up to 0.35 s, past the 0.3 s pulse. Had the call at 0.1 s restarted it, the pulse
// would run until 0.4 s and the scaler would still be animating at the checks.
TEST_F(PickupPartsTest, ASwallowPulseIsNotRestartedWhileItRuns) {
    const auto object = Platform::GameObject::Create("Creature");
    object->SetActive(false);
    const auto model = Platform::GameObject::Create("Model");
    const auto scaler = object->AddComponent<Zumbrat::ModelScaler>();
    scaler->TransformToScale = Platform::RefTo(model->transform());
    scaler->TargetScale = Vector3(2.0f);
    object->SetActive(true);
    scaler->Animate();
    Platform::PlayerLoop::RunFrame(0.1);
    scaler->Animate(); // dropped
    Platform::PlayerLoop::RunFrame(0.1);
    Platform::PlayerLoop::RunFrame(0.1);
    Platform::PlayerLoop::RunFrame(0.05);
    ExpectNear(model->transform().localScale(), Vector3(1.0f), "back at the start after 0.3 s");
    EXPECT_FALSE(scaler->IsAnimating());
    scaler->Animate();
    EXPECT_TRUE(scaler->IsAnimating()) << "a new pulse once the last has ended";
}

// The distance from the pivot is multiplied by the same factor as the scale: with the pivot at the
// origin and the world at x = 2, halving the scale brings it to x = 1. Both change linearly over
// 0.35 s.
TEST_F(PickupPartsTest, TheRescaleRunKeepsThePivotAndStepsLinearlyFromTheCall) {
    const auto owner = Platform::GameObject::Create("Creature");
    const auto world = Platform::GameObject::Create("World");
    const auto pivot = Platform::GameObject::Create("Pivot");
    world->transform().setPosition({2, 0, 0});
    owner->SetActive(false);
    const auto job = owner->AddComponent<Zumbrat::ScaleAroundPointJobSystem>();
    job->target = Platform::RefTo(world->transform());
    job->point = Platform::RefTo(pivot->transform());
    owner->SetActive(true);
    Platform::PlayerLoop::RunFrame(0.1); // Start: the base scale
    EXPECT_EQ(job->InitialScale, Vector3(1.0f));
    job->NewScale = Vector3(0.5f);
    job->ScaleSmoothly();
    // The first step happens at the call, with the frame time of the frame it is in.
    const float first = 0.1f / 0.35f;
    // The fraction 0.1 / 0.35 is about 0.286, which gives a scale of about 0.857 and an x of about
    // 1.714, with no frame run since the call.
    EXPECT_NEAR(world->transform().localScale().x, 1.0f - 0.5f * first, 1e-5f);
    EXPECT_NEAR(world->transform().position().x, 2.0f - 1.0f * first, 1e-5f);
    // With the first step this makes 0.7 s, twice the run's length, so the values must also stop
    // at their targets and not overshoot.
    for (int i = 0; i < 6; ++i) Platform::PlayerLoop::RunFrame(0.1);
    ExpectNear(world->transform().localScale(), Vector3(0.5f), "the new scale");
    ExpectNear(world->transform().position(), {1, 0, 0}, "moved along the ray from the pivot");
}

TEST_F(PickupPartsTest, AGradeUnlocksAtTheFirstWholeLevelAtOrAboveItsLevel) {
    const auto creature = Platform::GameObject::Create("Creature");
    creature->SetActive(false);
    const auto a = Platform::GameObject::Create("Horn A");
    const auto b = Platform::GameObject::Create("Horn B");
    a->transform().setLocalScale(Vector3(0.5f));
    b->transform().setLocalScale(Vector3(0.25f));
    const auto grades = creature->AddComponent<Zumbrat::GradeComponent>();
    Zumbrat::GradeData grade;
    grade.ActivateLevel = 2.5f;
    grade.ObjectsToActivate = {a, b};
    // The grade has to be in the list before activation, which is when its objects are shrunk to
    // zero until they are unlocked.
    grades->Grades.push_back(std::move(grade));
    creature->SetActive(true);
    EXPECT_EQ(a->transform().localScale(), Vector3(0.0f));
    grades->Upgrade(2);
    EXPECT_FALSE(grades->Grades[0].Activated);
    // Level 2 is below 2.5 and level 3 is the first whole one above it. Activated is set in the
    // call; the objects grow over the following frames, and 40 of them, about 0.67 s, are enough.
    grades->Upgrade(3);
    EXPECT_TRUE(grades->Grades[0].Activated);
    for (int i = 0; i < 40; ++i) Platform::PlayerLoop::RunFrame(1.0 / 60.0);
    ExpectNear(a->transform().localScale(), Vector3(0.25f), "both take the last object's scale");
    ExpectNear(b->transform().localScale(), Vector3(0.25f), "both take the last object's scale");
}

} // namespace
