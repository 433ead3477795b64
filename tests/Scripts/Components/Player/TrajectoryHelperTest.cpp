/*
 * Checks the arc between two points: a straight interpolation with t clamped, plus a vertical lift
 * of curve value times height, where t is not clamped. The single-point, whole-line and transform
 * forms must agree on this. The rest covers how a random draw picks the curve and what happens
 * when the index has no curve behind it.
 */
#include "LegFixture.h"

#include "Platform/Log/Debug.h"
#include "Platform/Random/Random.h"
#include "Platform/Random/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Platform;
using namespace LegTest;

namespace {

class TrajectoryHelperTest : public TestSupport::StaticsFixture {
protected:
    Ref<Zumbrat::TrajectoryHelper> MakeHelper(std::vector<AnimationCurve> aCurves) {
        auto helper = GameObject::Create("Leg")->AddComponent<Zumbrat::TrajectoryHelper>();
        helper->_trajectoryCurves = std::move(aCurves);
        return helper;
    }
    const Vector3 a{0, 0, 0};
    const Vector3 b{10, 0, 4};
};

TEST_F(TrajectoryHelperTest, PointIsTheStraightWayLiftedByTheCurve) {
    auto helper = MakeHelper({Triangle()});
    EXPECT_EQ(helper->GetTrajectoryPoint(a, b, 0.0f), a);
    // The straight midpoint is (5, 0, 2) and the triangle is 1 there, so the lift is the whole
    // default height of 25.
    EXPECT_EQ(helper->GetTrajectoryPoint(a, b, 0.5f), Vector3(5, 25, 2));
    EXPECT_EQ(helper->GetTrajectoryPoint(a, b, 1.0f), b);
    helper->SetHeight(2.0f);
    EXPECT_EQ(helper->GetHeight(), 2.0f);
    EXPECT_EQ(helper->GetTrajectoryPoint(a, b, 0.5f), Vector3(5, 2, 2));
}

TEST_F(TrajectoryHelperTest, CurveNotZeroAtTheEndLiftsTheFootAndTIsClampedOnlyForTheStraightPart) {
    // The profile climbs to 0.4 only at t = 2, so the second check reads it inside its own range:
    // 25 * 0.4 = 10.
    auto helper = MakeHelper({AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 0.4f)});
    EXPECT_EQ(helper->GetTrajectoryPoint(a, b, 1.0f), Vector3(10, 5, 4)); // 25 * 0.2
    EXPECT_EQ(helper->GetTrajectoryPoint(a, b, 2.0f), Vector3(10, 10, 4)); // straight part held at b
}

TEST_F(TrajectoryHelperTest, AWholeLineIsThePointsOneByOne) {
    // A three-key profile read past both of its ends (steps beyond t = 1), and no profile.
    const AnimationCurve profile({Keyframe(0.0f, 0.0f, 0.0f, 3.0f), Keyframe(0.4f, 1.0f), Keyframe(1.0f, 0.0f, -2.0f, 0.0f)});
    for (const bool withCurve : {true, false}) {
        SCOPED_TRACE(withCurve ? "curve" : "no curve");
        auto helper = MakeHelper(withCurve ? std::vector<AnimationCurve>{profile} : std::vector<AnimationCurve>{});
        const float step = 1.0f / 20.0f;
        // The last of the 24 points is at t = 23 / 20 = 1.15, past the end. Points are compared
        // exactly, so the whole-line form has to match the single-point form's rounding too.
        std::vector<Vector3> line(24);
        helper->GetTrajectoryPoints(a, b, step, line);
        for (std::size_t i = 0; i < line.size(); ++i)
            EXPECT_EQ(line[i], helper->GetTrajectoryPoint(a, b, step * static_cast<float>(i))) << "point " << i;
    }
    EXPECT_EQ(Messages(LogType::Warning).size(), 1u) << "the flat arc warns once for its whole line";
}

TEST_F(TrajectoryHelperTest, TransformsAreReadAtTheirWorldPositions) {
    auto helper = MakeHelper({Triangle()});
    auto parent = GameObject::Create("Body");
    parent->transform().setPosition({0, 1, 0});
    auto start = GameObject::Create("Start");
    // Passing false keeps the local position at zero, so the world position is the parent's (0, 1,
    // 0). Reading local positions would give y = 0.
    start->transform().SetParent(&parent->transform(), false);
    auto end = GameObject::Create("End");
    end->transform().setPosition({4, 1, 0});
    EXPECT_EQ(helper->GetTrajectoryPoint(start->transform(), end->transform(), 0.0f), Vector3(0, 1, 0));
}

TEST_F(TrajectoryHelperTest, UpdateCurveDrawsAnIndexWithTheTopExcluded) {
    // With three curves, 0.7 * 3 = 2.1 gives index 2. A draw of 1.0 would give 3, one past the
    // end, and has to be held at 2.
    auto random = std::make_shared<ScriptedRandom>(std::initializer_list<float>{0.7f, 1.0f});
    Random::SetSource(random);
    auto helper = MakeHelper({Triangle(), Triangle(), Triangle()});
    helper->UpdateCurve();
    EXPECT_EQ(helper->CurrentCurve, 2);
    helper->UpdateCurve();
    EXPECT_EQ(helper->CurrentCurve, 2) << "a draw of 1 stays below the count";
    EXPECT_EQ(helper->Curve(), &helper->_trajectoryCurves[2]);
}

TEST_F(TrajectoryHelperTest, NoCurveGivesAFlatArcAndOneWarning) {
    auto helper = MakeHelper({});
    helper->UpdateCurve();
    EXPECT_EQ(helper->CurrentCurve, 0);
    EXPECT_EQ(helper->Curve(), nullptr);
    EXPECT_EQ(helper->GetTrajectoryPoint(a, b, 0.5f), Vector3(5, 0, 2));
    EXPECT_EQ(helper->GetTrajectoryPoint(a, b, 1.0f), b);
    // UpdateCurve, Curve and two point reads have run by now, yet they share one warning.
    EXPECT_EQ(Messages(LogType::Warning).size(), 1u);

    auto stale = MakeHelper({Triangle()});
    stale->CurrentCurve = 4; // index left from a larger set
    // Index 4 in a list of one is treated as no curve: the point stays on the straight way.
    EXPECT_EQ(stale->GetTrajectoryPoint(a, b, 0.5f), Vector3(5, 0, 2));
}

} // namespace
