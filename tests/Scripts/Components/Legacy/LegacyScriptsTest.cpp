// The legacy leg controller and the stand-alone line and scale scripts, in small fixture scenes
// that place them. The game's legs are FootsController; nothing in the game's flow calls these,
// so these tests are not gameplay coverage.
#include "Platform/Core/Time.h"
#include "Platform/Loading/Instantiate.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Math/QuaternionMath.h"
#include "Platform/Math/VectorMath.h"
#include "Platform/Random/Random.h"
#include "Platform/Random/ScriptedRandom.h"
#include "Platform/Render/LineRenderer.h"
#include "Platform/Scene/GameObject.h"
#include "Scripts/Components/Legacy/BezierCurveCalculator.h"
#include "Scripts/Components/Legacy/Blobrin.h"
#include "Scripts/Components/Legacy/DrawLineRenderer.h"
#include "Scripts/Components/Legacy/LineUpdater.h"
#include "Scripts/Components/Legacy/ScaleAroundPoint.h"
#include "Scripts/Components/Legacy/Tentacle.h"
#include "Scripts/Components/Legacy/TestMove.h"
#include "Scripts/Components/PickItems/QuadraticBezierCurve.h"
#include "Scripts/Components/Player/LineRendererController.h"
#include "Scripts/Core/GameTypes.h"
#include "Support/KitScene.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace Zumbrat {
namespace {

constexpr double kFrame = 0.125; // exact in binary, so timers meet their bounds exactly

void Frame() { Platform::PlayerLoop::RunFrame(kFrame); }

// Makes the given values the global random source. Once they run out, further draws return the
// fallback, so an empty list gives a constant. The source is returned so that a test can count the
// draws made.
std::shared_ptr<Platform::ScriptedRandom> Script(std::initializer_list<float> aValues, float aFallback = 0.0f) {
    auto source = std::make_shared<Platform::ScriptedRandom>(aValues);
    source->SetFallback(aFallback);
    Platform::Random::SetSource(source);
    return source;
}

// Compares by distance, since positions that pass through parent transforms and tweens pick up
// small rounding errors.
bool Near(const Platform::Vector3& aA, const Platform::Vector3& aB, float aTolerance = 1e-4f) {
    return Platform::VectorMath::Distance(aA, aB) <= aTolerance;
}

class LegacyScriptsTest : public TestSupport::StaticsFixture {};

// A body under a root, three legs under the body (each with a middle point and a foot, and a
// curve), and navigation points ahead of it.
class BlobrinTest : public LegacyScriptsTest {
protected:
    void SetUp() override {
        LegacyScriptsTest::SetUp();
        root = Platform::GameObject::Create("Root");
        body = Platform::GameObject::Create("Body");
        body->transform().SetParent(&root->transform());
        // The body stands at x = 10 while Place leaves the controller at the origin, so a result
        // measured from the wrong one of the two is easy to tell apart.
        body->transform().setPosition({10, 0, 0});
        for (int i = 0; i < 3; ++i) {
            auto leg = Platform::GameObject::Create("Leg" + std::to_string(i));
            leg->transform().SetParent(&body->transform());
            leg->transform().setLocalPosition({static_cast<float>(i), 1, 0});
            // The order of creation matters: the middle point must be child 0 and the foot child
            // 1, because MiddleOf and FootOf find them by index.
            auto middle = Platform::GameObject::Create("Middle");
            middle->transform().SetParent(&leg->transform());
            auto foot = Platform::GameObject::Create("Foot");
            foot->transform().SetParent(&leg->transform());
            // In world space the feet lie at (10, 0, -1), (11, 0, -2) and (12, 0, -3). They are
            // all behind the body, at distances of 1, about 2.24 and about 3.61, so leg 2 is
            // farthest.
            foot->transform().setLocalPosition({0, -1, -1.0f - static_cast<float>(i)});
            leg->AddComponent<Platform::LineRenderer>();
            leg->AddComponent<LineRendererController>();
            const auto curve = leg->AddComponent<QuadraticBezierCurve>();
            curve->startPoint = Platform::RefTo(leg->transform());
            curve->controlPoint = Platform::RefTo(middle->transform());
            curve->endPoint = Platform::RefTo(foot->transform());
            curve->PointsCount = 11;
            legs.push_back(leg);
        }
        for (int i = 0; i < 3; ++i) {
            auto point = Platform::GameObject::Create("Point" + std::to_string(i));
            // The points stand at x = 10, 12 and 14, four units ahead of the body.
            point->transform().setPosition({10.0f + 2.0f * static_cast<float>(i), 0, 4});
            points.push_back(point);
        }
    }

    // Builds a controller on the shared body, legs and points, leaving out whatever a test wants
    // missing. The object is inactive until its lists are filled, and one frame then runs its
    // start step, so callers receive a controller that is ready for OnUpdate.
    Platform::Ref<Blobrin> Place(bool aWithPoints = true, bool aWithLegs = true, bool aWithBody = true) {
        auto holder = Platform::GameObject::Create("Blobrin");
        holder->SetActive(false);
        const auto blobrin = holder->AddComponent<Blobrin>();
        if (aWithBody) blobrin->Parent = Platform::RefTo(body->transform());
        if (aWithLegs)
            for (const auto& leg : legs) blobrin->Foots.push_back(Platform::RefTo(leg->transform()));
        if (aWithPoints)
            for (const auto& point : points) blobrin->NavigationPoints.push_back(Platform::RefTo(point->transform()));
        holder->SetActive(true);
        Frame(); // the start step
        return blobrin;
    }

    Platform::Vector3 FootOf(int aLeg) const {
        return legs[static_cast<std::size_t>(aLeg)]->transform().GetChild(1).position();
    }
    Platform::Vector3 MiddleOf(int aLeg) const {
        return legs[static_cast<std::size_t>(aLeg)]->transform().GetChild(0).position();
    }

    Platform::Ref<Platform::GameObject> root;
    Platform::Ref<Platform::GameObject> body;
    std::vector<Platform::Ref<Platform::GameObject>> legs;
    std::vector<Platform::Ref<Platform::GameObject>> points;
};

TEST_F(BlobrinTest, TheStartStepPutsTheLegsBesideTheBodyKeepingTheirWorldPose) {
    // Taken before Place, because the start step moves the legs to another parent and a foot must
    // not shift in the world when it does.
    const Platform::Vector3 before = FootOf(2);
    const auto blobrin = Place();
    for (const auto& leg : legs) EXPECT_EQ(leg->transform().parent(), &root->transform());
    EXPECT_TRUE(Near(FootOf(2), before));
    EXPECT_EQ(blobrin->FootDatas.size(), 3u);
    EXPECT_EQ(blobrin->GetFootsFromQueue().size(), 3u);
    // The timer starts above the 0.25 step delay, so the first update moves a foot at once.
    EXPECT_FLOAT_EQ(blobrin->Timer(), 0.35f);
}

TEST_F(BlobrinTest, OnAFixedClockTheFeetStepRoundRobinOncePerDelay) {
    const auto blobrin = Place();
    // Each move draws the point's index, then the middle point's ratio (0.65 + 0.3 v).
    const auto source = Script({0.0f, 0.0f, 0.7f, 1.0f, 0.4f, 0.5f, 0.9f, 0.0f});
    struct Step {
        int leg;
        int point;
        float ratio;
    };
    // The script is read in pairs. For leg 1, 0.7 of three points gives index 2 and 1.0 gives a
    // ratio of 0.65 + 0.3 = 0.95. For leg 2, 0.4 gives index 1 and 0.5 gives 0.8. The fourth pair
    // belongs to leg 0 again, which is what makes the order a round robin.
    const std::vector<Step> expected = {{0, 0, 0.65f}, {1, 2, 0.95f}, {2, 1, 0.8f}, {0, 2, 0.65f}};
    std::vector<int> moveCalls;
    for (int call = 1; call <= 8; ++call) {
        // A move is recognised by the random values it uses, so calls that only advance the timer
        // leave this number unchanged.
        const std::size_t drawn = source->Draws();
        blobrin->OnUpdate();
        Frame();
        if (source->Draws() != drawn) moveCalls.push_back(call);
    }
    // Timer 0.35 moves at once; then 0.125 a frame reaches the 0.25 delay every second call.
    EXPECT_EQ(moveCalls, (std::vector<int>{1, 3, 5, 7}));
    // The middle points are measured from the controller's own position, here the origin, and not
    // from the body.
    const Platform::Vector3 own = blobrin->transform().position();
    for (std::size_t i = 0; i < 3; ++i) {
        // The last move of each leg is what it shows.
        const Step& step = i == 0 ? expected[3] : expected[i];
        const Platform::Vector3 target = points[static_cast<std::size_t>(step.point)]->transform().position();
        EXPECT_TRUE(Near(FootOf(step.leg), target)) << i;
        // Leg 1 goes to (14, 0, 4) with ratio 0.95, so its middle point lies at (13.3, 0.5, 3.8):
        // 95 percent of the way from the controller and half a unit up.
        EXPECT_TRUE(Near(MiddleOf(step.leg), own + (target - own) * step.ratio + Platform::Vector3(0, 0.5f, 0))) << i;
    }
}

TEST_F(BlobrinTest, IdleSwaysTheMiddlePointsAndLeavingIdleStopsThemWhereTheyAre) {
    const auto blobrin = Place();
    blobrin->SetIdle(false); // before any idle: nothing to stop, nothing fails
    Script({}, 0.0f);        // every sway lasts 0.5 x IdleDuration
    // Setting the field alone changes nothing yet. The next OnUpdate compares it with the current
    // state and starts or stops the sway.
    blobrin->Idle = true;
    const Platform::Vector3 start = MiddleOf(0);
    const Platform::Vector3 foot = FootOf(0);
    blobrin->OnUpdate();
    EXPECT_TRUE(blobrin->IdleState());
    Frame();
    Frame();
    const float travelled = Platform::VectorMath::Distance(MiddleOf(0), start);
    EXPECT_GT(travelled, 0.0f);
    // Some movement is not enough: the sway has to carry the middle point closer to the foot.
    EXPECT_LT(Platform::VectorMath::Distance(MiddleOf(0), foot), Platform::VectorMath::Distance(start, foot));
    const float timer = blobrin->Timer();
    blobrin->OnUpdate(); // still idle: no step, the timer waits
    EXPECT_EQ(blobrin->Timer(), timer);

    blobrin->Idle = false;
    blobrin->OnUpdate();
    EXPECT_FALSE(blobrin->IdleState());
    // Read right after the update that leaves idle. Two more frames must not move the point, which
    // shows that the sway was stopped in place and neither finished nor reversed.
    const Platform::Vector3 stopped = MiddleOf(0);
    Frame();
    Frame();
    EXPECT_TRUE(Near(MiddleOf(0), stopped)) << "the sway was killed";
}

TEST_F(BlobrinTest, TheBackLegsAndTheFarthestOfThem) {
    const auto blobrin = Place();
    blobrin->FindBackPoints(); // every foot lies behind the body (-Z)
    ASSERT_EQ(blobrin->BackFoots().size(), 3u);
    struct Row {
        std::size_t legs;
        float v;
        std::vector<int> expected; // leg indexes, farthest first
    };
    // Leg 2's foot is farthest from the body, then leg 1's.
    const std::vector<Row> rows = {{3, 0.0f, {2}}, {3, 0.99f, {2, 1}}, {2, 0.99f, {1}}, {1, 0.99f, {0}}, {0, 0.5f, {}}};
    // One draw decides how many legs come back. Of three legs, 0 returns one and 0.99 returns two;
    // of two legs, even 0.99 returns one. A single leg is returned as it is, and an empty list
    // gives an empty result.
    for (const Row& row : rows) {
        Script({row.v});
        // Takes the first legs in order, so with two of them leg 1 becomes the farthest.
        std::vector<Blobrin::Leg> given(blobrin->FootDatas.begin(),
                                        blobrin->FootDatas.begin() + static_cast<long>(row.legs));
        const auto farthest = blobrin->GetFoots(given);
        ASSERT_EQ(farthest.size(), row.expected.size()) << row.legs;
        for (std::size_t i = 0; i < farthest.size(); ++i)
            EXPECT_EQ(farthest[i], blobrin->FootDatas[static_cast<std::size_t>(row.expected[i])]) << row.legs;
    }
}

TEST_F(BlobrinTest, APointInRadiusLiesOnTheFrontHalfDisc) {
    const auto blobrin = Place();
    for (const float v : {0.0f, 0.3f, 0.7f, 1.0f}) {
        // Gives the same value to every draw of the call, and the loop includes both ends, 0 and
        // 1, where the distance and angle limits would be broken first.
        Script({}, v);
        const Platform::Vector3 offset = blobrin->RandomPointInRadius() - body->transform().position();
        const float distance = Platform::VectorMath::Magnitude(offset);
        // The limits come to 1.25 and 7.5 units from the body, with a small allowance for
        // rounding.
        EXPECT_GE(distance, 5.0f * 0.5f * 0.5f - 1e-4f);
        EXPECT_LE(distance, 5.0f * 1.5f + 1e-4f);
        EXPECT_GE(offset.z, -1e-4f); // ahead of the body (its forward is +Z)
        EXPECT_NEAR(offset.y, 0.0f, 1e-5f);
    }
}

TEST_F(BlobrinTest, TheLegLinesFadeOverAQuarterOfTheStepDelay) {
    const auto blobrin = Place();
    const auto& leg = blobrin->FootDatas[0];
    ASSERT_TRUE(leg->LineController);
    ASSERT_TRUE(leg->LineController->lineRenderer);
    // Reads the first alpha key on each call, so the checks see the gradient as it is at that
    // moment.
    const auto alpha = [&] { return leg->LineController->lineRenderer->colorGradient.alphaKeys()[0].alpha; };
    int completed = 0;
    blobrin->HideLine(leg, [&] { ++completed; });
    EXPECT_FLOAT_EQ(leg->LineController->runningDuration(), 0.25f * 0.25f);
    // Starting the fade must not change the line yet; the alpha first moves on the next frame.
    EXPECT_EQ(alpha(), 1.0f);
    Frame(); // 0.125 s is past the 0.0625 s fade
    EXPECT_EQ(alpha(), 0.0f);
    EXPECT_EQ(completed, 1);
    // Shown without a callback, so the counter must stay at 1. A second increase would mean that
    // the callback from hiding was kept.
    blobrin->ShowLine(leg);
    Frame();
    EXPECT_EQ(alpha(), 1.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(BlobrinTest, MissingContentLeavesTheFeetWhereTheyAreWithOneWarningEach) {
    struct Row {
        const char* what;
        bool points;
        bool legs;
        bool body;
        std::size_t warnings;
    };
    const Row rows[] = {
        {"no navigation points", false, true, true, 1},
        {"no legs", true, false, true, 1},
        {"no body", true, true, false, 1},
        {"nothing at all", false, false, false, 2}, // no body, no legs to move
    };
    for (const Row& row : rows) {
        // Messages add up over the whole test, so each row counts only what it adds.
        const std::size_t before = Messages(Platform::LogType::Warning).size();
        // Read again for each row, because the row without a body does move the feet and the next
        // one starts from where they ended.
        const Platform::Vector3 foot = FootOf(0);
        const auto blobrin = Place(row.points, row.legs, row.body);
        blobrin->SetIdle(false); // before any idle: no sway to stop
        // Six updates are enough for several steps, so a warning repeated on every attempt would
        // push the count past the expected number.
        for (int i = 0; i < 6; ++i) {
            blobrin->OnUpdate();
            Frame();
        }
        // These are called directly as well, to check that they cope with the missing parts and
        // add no further warnings.
        blobrin->MoveEndPoint();
        blobrin->FindBackPoints();
        if (row.points && row.legs) {
            EXPECT_FALSE(Near(FootOf(0), foot)) << row.what; // the feet step without a body
        } else {
            EXPECT_TRUE(Near(FootOf(0), foot)) << row.what;
        }
        EXPECT_TRUE(blobrin->GetFoots({}).empty()) << row.what;
        EXPECT_EQ(Messages(Platform::LogType::Warning).size() - before, row.warnings) << row.what;
        // The rows share the same legs, so the old controller has to go before the next one takes
        // them over.
        Platform::Object::DestroyImmediate(blobrin->gameObject());
    }
}

TEST_F(BlobrinTest, ASwayStartedAgainReplacesTheRunningOneAndEndsWithTheController) {
    const auto blobrin = Place();
    Script({}, 0.0f);
    blobrin->SetIdle(true);
    // Keeps a handle to the first sway, since starting idle again puts a new tween in MiddleTween.
    const Platform::Tween first = blobrin->FootDatas[0]->MiddleTween;
    blobrin->SetIdle(true);
    EXPECT_FALSE(first.IsActive());
    const Platform::Tween second = blobrin->FootDatas[0]->MiddleTween;
    EXPECT_TRUE(second.IsActive());
    Frame();
    Platform::Object::DestroyImmediate(blobrin->gameObject());
    // The tween acts on the leg's middle point, which outlives the controller. If it were not
    // stopped here, the point would go on moving with nothing left to control it.
    EXPECT_FALSE(second.IsActive());
    const Platform::Vector3 left = MiddleOf(0);
    Frame();
    EXPECT_TRUE(Near(MiddleOf(0), left));
}

TEST_F(LegacyScriptsTest, TheCurveThroughThreePointsTakesItsSampleCountFromTheSingleSum) {
    struct Row {
        float count;
        int samples; // 0: draws nothing
        bool endsOnPoint3;
        std::size_t warnings;
    };
    // t = 0, s, 2s, ... summed in single precision while t <= 1: the sum of twelfths lands on 1,
    // the sums of tenths, elevenths and 24ths pass it just before, so those curves stop short.
    const Row rows[] = {
        {12, 13, true, 0},   {10, 10, false, 0},  {11, 11, false, 0}, {24, 24, false, 0},
        {3, 4, true, 0},     {100, 101, true, 0}, {1, 2, true, 0},    {0, 1, false, 0}, // an infinite step: t = 0 alone
        {-1, 0, false, 1},                                                              // a negative step would never pass 1
        {1e8f, 0, false, 1}, // a step below the sum's precision would stall it
    };
    // Every row gets fresh objects, so the positions and samples of one count cannot carry over to
    // the next.
    for (const Row& row : rows) {
        auto p1 = Platform::GameObject::Create("P1");
        auto p2 = Platform::GameObject::Create("P2");
        auto p3 = Platform::GameObject::Create("P3");
        p3->transform().setPosition({4, 0, 4});
        auto holder = Platform::GameObject::Create("Curve");
        const auto line = holder->AddComponent<Platform::LineRenderer>();
        const auto curve = holder->AddComponent<DrawLineRenderer>();
        curve->Point1 = p1;
        curve->Point2 = p2;
        curve->Point3 = p3;
        curve->linerenderer = line;
        curve->vertexCount = row.count;
        const std::size_t before = Messages(Platform::LogType::Warning).size();
        Frame();
        // A second frame shows that the curve is redrawn and not extended, and that a refused
        // count logs its warning once and not on every frame.
        Frame();
        EXPECT_EQ(line->positionCount(), row.samples) << row.count;
        EXPECT_EQ(static_cast<int>(curve->Samples().size()), row.samples) << row.count;
        EXPECT_EQ(Messages(Platform::LogType::Warning).size() - before, row.warnings) << row.count;
        // With nothing drawn there is no first or last position to read.
        if (row.samples == 0) continue;
        EXPECT_EQ(line->GetPosition(0), Platform::Vector3(0.0f)) << row.count;
        EXPECT_EQ(Near(line->GetPosition(line->positionCount() - 1), {4, 0, 4}), row.endsOnPoint3) << row.count;
        // The script moves the second point itself, to halfway between the outer two, (2, 0, 2),
        // and raises it by 2. This is checked for every count that draws something.
        EXPECT_EQ(p2->transform().position(), Platform::Vector3(2, 2, 2)) << row.count;
        if (row.samples == 13) { // the middle sample, t = 0.5: the curve's top
            // At t = 0.5 a quadratic curve takes a quarter of each end and half of the control
            // point: (0, 0, 0) + (1, 1, 1) + (1, 0, 1) = (2, 1, 2).
            EXPECT_TRUE(Near(line->GetPosition(6), {2, 1, 2})) << row.count;
        }
    }
}

TEST_F(LegacyScriptsTest, ControlPointsLieAtAThirdAndTwoThirdsAndAreLogged) {
    auto holder = Platform::GameObject::Create("Calculator");
    const auto line = holder->AddComponent<Platform::LineRenderer>();
    const auto calculator = holder->AddComponent<BezierCurveCalculator>();
    line->setPositionCount(3);
    line->SetPosition(0, {0, 0, 0});
    // Position 1 is left unset, since the result depends only on the first and last positions.
    // Their distance of 10 is multiplied by 0.33 and 0.66, which gives 3.3 and 6.6 and not exact
    // thirds.
    line->SetPosition(2, {0, 0, 10});
    calculator->Calculate(*line);
    EXPECT_TRUE(Near(calculator->ControlPoint1, {0, 0, 3.3f}));
    EXPECT_TRUE(Near(calculator->ControlPoint2, {0, 0, 6.6f}));
    const auto logged = Messages(Platform::LogType::Log);
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0], "Control Point 1: (0.00, 0.00, 3.30)");
    EXPECT_EQ(logged[1], "Control Point 2: (0.00, 0.00, 6.60)");

    line->setPositionCount(2);
    line->SetPosition(1, {0, 0, 0}); // both ends on one point: the direction is zero, not NaN
    calculator->Calculate(*line);
    EXPECT_EQ(calculator->ControlPoint1, Platform::Vector3(0.0f));
}

TEST_F(LegacyScriptsTest, ScalingAboutAPivotEndsExactlyAtTheScaledOffset) {
    auto target = Platform::GameObject::Create("Target");
    target->transform().setPosition({3, 0, 0});
    auto pivot = Platform::GameObject::Create("Pivot");
    auto holder = Platform::GameObject::Create("Scaler");
    const auto scaler = holder->AddComponent<ScaleAroundPoint>();
    scaler->target = target;
    scaler->point = pivot;
    scaler->NewScale = {2, 2, 2};
    // The start step records the target's scale, so a frame has to pass before InitialScale is
    // read.
    Frame();
    EXPECT_EQ(scaler->InitialScale, Platform::Vector3(1.0f));
    scaler->Scale();
    // Five frames, 0.625 s, take the scaling past its end. The next check is for exact equality,
    // so the last step has to set the final value and not merely come close to it.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(target->transform().localScale(), Platform::Vector3(2.0f));
    // The scale doubles, so the offset from the pivot doubles as well, from 3 to 6.
    EXPECT_TRUE(Near(target->transform().position(), {6, 0, 0}));

    // From an X scale of 0 to 2 there is no finite ratio to apply to the offset, so the position
    // is expected to stay at 3, with one warning.
    target->transform().setLocalScale({0, 1, 1}); // no X ratio: scaled in place
    target->transform().setPosition({3, 0, 0});
    scaler->Scale();
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(target->transform().localScale(), Platform::Vector3(2.0f));
    EXPECT_EQ(target->transform().position(), Platform::Vector3(3, 0, 0));
    EXPECT_EQ(Messages(Platform::LogType::Warning).size(), 1u);

    scaler->duration = 0.0f; // no time: the end at once, no division by zero
    scaler->NewScale = {1, 1, 1};
    // No frame follows this call, so the new scale has to be in place when it returns.
    scaler->Scale();
    EXPECT_EQ(target->transform().localScale(), Platform::Vector3(1.0f));
}

TEST_F(LegacyScriptsTest, AChainTrailsItsRootAndWiggles) {
    auto holder = Platform::GameObject::Create("Tentacle");
    holder->SetActive(false);
    auto root = Platform::GameObject::Create("Root");
    root->transform().setPosition({0, 1, 0});
    auto wiggle = Platform::GameObject::Create("Wiggle");
    const auto line = holder->AddComponent<Platform::LineRenderer>();
    const auto tentacle = holder->AddComponent<Tentacle>();
    tentacle->Length = 4;
    tentacle->LineRenderer = line;
    tentacle->TargetDir = Platform::RefTo(root->transform());
    tentacle->WiggleDir = Platform::RefTo(wiggle->transform());
    tentacle->WiggleMagnitude = 30.0f;
    tentacle->WiggleSpeed = 1.0f;
    tentacle->SmoothSpeed = 0.1f;
    auto target = Platform::GameObject::Create("Target");
    target->transform().setPosition({0, 1, 10});
    tentacle->Target = Platform::RefTo(target->transform());
    holder->SetActive(true);
    // Sets the spacing from the distance to the target: the root at (0, 1, 0) is 10 away, and a
    // tenth of that is 1.
    tentacle->UpdadeDistance(); // spacing 10 x 0.1
    EXPECT_FLOAT_EQ(tentacle->TargetDist, 1.0f);
    // Forty frames are 5 s, long enough for the smoothed points to settle into a straight line one
    // unit apart.
    for (int i = 0; i < 40; ++i) Frame();
    ASSERT_EQ(line->positionCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Near(line->GetPosition(i), {0, 1, static_cast<float>(i)}, 1e-3f)) << i;
    const float yaw = wiggle->transform().localEulerAngles().y;
    const float expected = 30.0f * std::sin(static_cast<float>(Platform::Time::time()));
    // Euler angles may come back between 0 and 360 while the sine also goes negative, so 340 and
    // -20 have to count as equal. The remainder takes out whole turns.
    EXPECT_NEAR(std::remainder(yaw - expected, 360.0f), 0.0f, 1e-2f);

    tentacle->ResetLine();
    // The last point is checked because it was the farthest out, at z = 3, and resetting must
    // bring it back to the holder.
    EXPECT_EQ(line->GetPosition(3), holder->transform().position());
    const std::size_t warnings = Messages(Platform::LogType::Warning).size();
    // Recorded because updating the distance without a target must leave the root's rotation
    // alone, just like the spacing.
    const Platform::Quaternion turned = root->transform().rotation();
    tentacle->Target = {};
    tentacle->UpdadeDistance(); // logged; nothing dereferenced, nothing changed
    EXPECT_EQ(Messages(Platform::LogType::Warning).size(), warnings + 1);
    EXPECT_FLOAT_EQ(tentacle->TargetDist, 1.0f);
    EXPECT_EQ(root->transform().rotation(), turned);
}

TEST_F(LegacyScriptsTest, ATentacleShorterThanOnePointIsLeftStillWithOneWarning) {
    // Zero and negative lengths are both tried: neither can size the list of points, and a
    // negative one must not be taken for a huge count.
    for (const int length : {0, -3}) {
        auto holder = Platform::GameObject::Create("Tentacle");
        holder->SetActive(false);
        auto root = Platform::GameObject::Create("Root");
        const auto line = holder->AddComponent<Platform::LineRenderer>();
        const auto tentacle = holder->AddComponent<Tentacle>();
        tentacle->Length = length;
        tentacle->LineRenderer = line;
        tentacle->TargetDir = Platform::RefTo(root->transform());
        // Counted before activation, so a warning logged while the object wakes is included. The
        // three frames that follow must not repeat it.
        const std::size_t before = Messages(Platform::LogType::Warning).size();
        holder->SetActive(true);
        for (int i = 0; i < 3; ++i) Frame();
        EXPECT_EQ(line->positionCount(), 0) << length;
        EXPECT_TRUE(tentacle->SegmentPoses.empty()) << length;
        EXPECT_EQ(Messages(Platform::LogType::Warning).size() - before, 1u) << length;
    }
}

TEST_F(LegacyScriptsTest, TestMoveStepsAlongItsOwnAxes) {
    auto target = Platform::GameObject::Create("Target");
    target->transform().setPosition({0, 0, 8});
    auto mover = Platform::GameObject::Create("Mover");
    mover->transform().setRotation(Platform::QuaternionMath::Euler(0, 90, 0));
    const auto move = mover->AddComponent<TestMove>();
    move->Target = Platform::RefTo(target->transform());
    // The offset to the target is measured in the world but applied along the mover's own axes, so
    // a turned mover slides sideways instead of approaching the target.
    Frame();
    // (0, 0, 8) x 1.5 x 0.125 = 1.5 along the mover's local Z, which points along world +X.
    EXPECT_TRUE(Near(mover->transform().position(), {1.5f, 0, 0}));
}

TEST_F(LegacyScriptsTest, TheArcUpdaterDrawsPointsCountPlusOnePointsAndNeedsAtLeastOne) {
    auto end = Platform::GameObject::Create("End");
    end->transform().setPosition({4, 0, 0});
    auto holder = Platform::GameObject::Create("Arc");
    holder->SetActive(false);
    const auto line = holder->AddComponent<Platform::LineRenderer>();
    const auto helper = holder->AddComponent<TrajectoryHelper>();
    // A curve that stays at 0 adds no height, so the arc becomes a straight line and the expected
    // points are simply x = 0 to 4.
    helper->_trajectoryCurves.push_back(Platform::AnimationCurve({{0, 0}, {1, 0}}));
    const auto updater = holder->AddComponent<FenwoldGames::LineUpdater>();
    updater->PointsCount = 4;
    updater->TrajectoryHelper_ = helper;
    updater->Endpoint = Platform::RefTo(end->transform());
    updater->LineRenderer_ = line;
    holder->SetActive(true);
    Frame();
    ASSERT_EQ(line->positionCount(), 5);
    for (int i = 0; i <= 4; ++i) EXPECT_TRUE(Near(line->GetPosition(i), {static_cast<float>(i), 0, 0})) << i;
    // The updater passes its own point count to the helper, so the two agree on the step of 1 / 4.
    EXPECT_EQ(helper->Steps(), 4.0f);

    auto empty = Platform::GameObject::Create("Empty");
    empty->AddComponent<FenwoldGames::LineUpdater>(); // PointsCount 0: 1 / 0 would be no step at all
    Frame();
    EXPECT_EQ(Messages(Platform::LogType::Warning).size(), 1u);
}

TEST_F(LegacyScriptsTest, ADataFilePlacesTheScriptsAndTheSelfRunningOnesRun) {
    // The types must be registered before the template is read, because the data names its
    // components by type.
    RegisterGameTypes();
    const auto prefab = TestSupport::TemplateFromJson(R"({"name": "Legacy", "id": 1, "children": [
        {"name": "P1", "id": 2}, {"name": "P2", "id": 3}, {"name": "P3", "id": 4, "position": [4, 0, 4]},
        {"name": "Curve", "id": 5, "components": [{"type": "Platform.LineRenderer"},
            {"type": "DrawLineRenderer", "fields": {"Point1": {"ref": 2}, "Point2": {"ref": 3}, "Point3": {"ref": 4},
                "linerenderer": {"ref": 5}, "vertexCount": 3, "Point2Ypositio": 1}}]},
        {"name": "Mover", "id": 6, "components": [{"type": "TestMove", "fields": {"Target": {"ref": 4}, "Speed": 2}}]},
        {"name": "Arc", "id": 7, "components": [{"type": "Platform.LineRenderer"},
            {"type": "Zumbrat.TrajectoryHelper", "fields": {"_trajectoryCurves": [[{"time": 0, "value": 0}, {"time": 1, "value": 0}]]}},
            {"type": "FenwoldGames.LineUpdater", "fields": {"PointsCount": 2, "TrajectoryHelper": {"ref": 7},
                "Endpoint": {"ref": 4}, "LineRenderer": {"ref": 7}}}]},
        {"name": "Tentacle", "id": 8, "components": [{"type": "Platform.LineRenderer"},
            {"type": "Zumbrat.Tentacle", "fields": {"Length": 3, "LineRenderer": {"ref": 8}, "TargetDir": {"ref": 2}}}]},
        {"name": "Scaler", "id": 9, "components": [{"type": "ScaleAroundPoint",
            "fields": {"target": {"ref": 3}, "point": {"ref": 2}, "NewScale": [2, 2, 2], "duration": 0.5}}]},
        {"name": "Calculator", "id": 10, "components": [{"type": "BezierCurveCalculator"}]},
        {"name": "Body", "id": 11, "children": [{"name": "Leg", "id": 12, "components": [{"type": "Platform.LineRenderer"},
            {"type": "Zumbrat.QuadraticBezierCurve", "fields": {"startPoint": {"ref": 12}, "controlPoint": {"ref": 13},
                "endPoint": {"ref": 14}, "PointsCount": 5}}],
            "children": [{"name": "Middle", "id": 13}, {"name": "Foot", "id": 14}]}]},
        {"name": "Legs", "id": 15, "components": [{"type": "Zumbrat.Blobrin",
            "fields": {"Foots": [{"ref": 12}], "NavigationPoints": [{"ref": 4}], "Parent": {"ref": 11}}}]}]})");
    // One frame runs the start and update steps of the whole copy, with no test code calling the
    // scripts.
    const auto copy = Platform::Instantiate(prefab);
    ASSERT_TRUE(copy);
    Frame();
    // Searches only the direct children of the copy. A missing name is recorded as a failure and
    // the copy itself is returned, so the reference stays valid and the later checks can still
    // run.
    const auto child = [&](const char* aName) -> Platform::GameObject& {
        for (std::size_t i = 0; i < copy->transform().childCount(); ++i)
            if (copy->transform().GetChild(i).gameObject().name() == aName)
                return copy->transform().GetChild(i).gameObject();
        ADD_FAILURE() << aName;
        return *copy;
    };
    // A count of 3 gives samples at 0, 1/3, 2/3 and 1.
    EXPECT_EQ(child("Curve").GetComponent<Platform::LineRenderer>()->positionCount(), 4);
    // One frame at speed 2 covers (4, 0, 4) x 2 x 0.125 = (1, 0, 1). The mover is not turned, so
    // its own axes match the world's.
    EXPECT_TRUE(Near(child("Mover").transform().position(), Platform::Vector3(4, 0, 4) * 2.0f * static_cast<float>(kFrame)));
    // The updater draws one point more than its count of 2, while the tentacle below draws exactly
    // its length of 3.
    EXPECT_EQ(child("Arc").GetComponent<Platform::LineRenderer>()->positionCount(), 3);
    EXPECT_EQ(child("Tentacle").GetComponent<Platform::LineRenderer>()->positionCount(), 3);
    // The scaler and the calculator act only when called, so it is enough that they were created
    // from the data.
    EXPECT_TRUE(child("Scaler").GetComponent<ScaleAroundPoint>());
    EXPECT_TRUE(child("Calculator").GetComponent<BezierCurveCalculator>());
    const auto legs = child("Legs").GetComponent<Blobrin>();
    ASSERT_TRUE(legs);
    EXPECT_EQ(legs->FootDatas.size(), 1u);
    // In the data the leg is a child of the body, where this search would not find it. The lookup
    // succeeds only because the controller's start step has moved the leg up.
    EXPECT_EQ(child("Leg").GetComponent<QuadraticBezierCurve>(), legs->FootDatas[0]->Curve); // beside the body now
    // The scripts above warn when something they need is missing, so silence shows that the
    // references in the data were resolved.
    EXPECT_TRUE(Messages(Platform::LogType::Warning).empty());
}

} // namespace
} // namespace Zumbrat
