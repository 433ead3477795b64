/*
 * Checks that AnimationCurve reads the right value at any time, keeps its keys sorted, and gives
 * the same answers through its faster lookup. Between two keys the value follows a cubic set by
 * the left key's outgoing and the right key's incoming tangent; outside the keys the nearest end
 * value holds. The overload of Evaluate that takes a segment carries state from call to call, and
 * the plain overload serves as the reference for it.
 */
#include "Platform/Math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using Platform::AnimationCurve;
using Platform::Keyframe;

namespace {

// As a tangent this turns a segment into a step that holds the left key's value until the next key
// is reached.
constexpr float kInf = std::numeric_limits<float>::infinity();

struct CurveRow {
    std::string name;
    AnimationCurve curve;
    std::vector<std::pair<float, float>> samples; // (time, exact value)
};

TEST(AnimationCurveTest, EvaluationTable) {
    // Ease in out has flat tangents, so it reads 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 =
    // 0.15625. Tangents are slopes per unit of time and get multiplied by the span: with slopes 1
    // and -1 over 2 units, the middle is 0.125 * 2 + 0.125 * 2 = 0.5. With two keys at one time,
    // that time reads the first and later times read the second.
    const std::vector<CurveRow> rows = {
        {"no keys", AnimationCurve(), {{-1.0f, 0.0f}, {0.0f, 0.0f}, {5.0f, 0.0f}}},
        {"one key", AnimationCurve({Keyframe(1.0f, 5.0f, 3.0f, 3.0f)}), {{-10.0f, 5.0f}, {1.0f, 5.0f}, {10.0f, 5.0f}}},
        {"linear",
         AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f),
         {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.25f, 0.5f}, {0.5f, 1.0f}, {1.0f, 2.0f}, {2.0f, 2.0f}}},
        {"linear of equal times", AnimationCurve::Linear(1.0f, 3.0f, 1.0f, 5.0f), {{0.5f, 3.0f}, {1.0f, 3.0f}, {1.5f, 5.0f}}},
        {"ease in out", AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f), {{0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}}},
        {"tangents scale with the span",
         AnimationCurve({Keyframe(0.0f, 0.0f, 0.0f, 1.0f), Keyframe(2.0f, 0.0f, -1.0f, 0.0f)}),
         {{1.0f, 0.5f}}},
        {"infinite tangent steps",
         AnimationCurve({Keyframe(0.0f, 1.0f, 0.0f, kInf), Keyframe(1.0f, 3.0f)}),
         {{0.5f, 1.0f}, {0.999f, 1.0f}, {1.0f, 3.0f}}},
        {"three keys", AnimationCurve({Keyframe(2.0f, 0.0f), Keyframe(0.0f, 0.0f), Keyframe(1.0f, 10.0f)}),
         {{1.0f, 10.0f}, {1.5f, 5.0f}, {0.5f, 5.0f}}},
        {"constant", AnimationCurve::Constant(0.0f, 1.0f, 7.0f), {{0.5f, 7.0f}, {3.0f, 7.0f}}},
        {"NaN time reads the first key", AnimationCurve::Linear(0.0f, 4.0f, 1.0f, 8.0f),
         {{std::numeric_limits<float>::quiet_NaN(), 4.0f}}},
    };
    for (const auto& row : rows) {
        for (const auto& [time, value] : row.samples) {
            EXPECT_EQ(row.curve.Evaluate(time), value) << row.name << " at " << time;
        }
    }
}

TEST(AnimationCurveTest, SweepsKeepingTheSegmentReadWhatEvaluateReads) {
    // The last curve has two keys at 0.3 and a step after 0.7, places where a remembered segment
    // could easily pick the wrong side.
    const std::vector<AnimationCurve> curves = {
        AnimationCurve(),
        AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f),
        AnimationCurve({Keyframe(0.0f, 0.0f, 0.0f, 2.0f), Keyframe(0.3f, 1.0f, 0.5f, -1.0f), Keyframe(0.3f, 2.0f),
                        Keyframe(0.7f, 0.5f, 0.0f, kInf), Keyframe(1.0f, 0.0f, -3.0f, 0.0f)}),
    };
    // Rising (a leg's line), then going back, jumping and out of range on both sides.
    std::vector<float> times;
    for (int i = 0; i <= 20; ++i) times.push_back(0.05f * static_cast<float>(i));
    // NaN comes before an ordinary time on purpose: the segment left behind by it must still be
    // usable. Equality also shows that NaN yields a number, as NaN never equals itself.
    for (float t : {0.3f, 0.29f, 0.3f, 0.95f, 0.1f, -1.0f, 2.0f, 0.7f, 0.71f, std::numeric_limits<float>::quiet_NaN(), 0.5f})
        times.push_back(t);
    for (std::size_t c = 0; c < curves.size(); ++c) {
        // Starts at zero for each curve, because an index found in one curve means nothing in
        // another with fewer keys.
        std::size_t segment = 0;
        for (const float t : times)
            EXPECT_EQ(curves[c].Evaluate(t, segment), curves[c].Evaluate(t)) << "curve " << c << " at " << t;
    }
}

TEST(AnimationCurveTest, KeysStayInTimeOrder) {
    AnimationCurve curve({Keyframe(1.0f, 1.0f), Keyframe(0.0f, 0.0f)});
    EXPECT_EQ(curve[0].time, 0.0f);
    EXPECT_EQ(curve.AddKey(1.0f, 7.0f), 2u); // after the key of the same time
    // The keys are now at 0, 0.5, 1 and 1. The returned index is the place after sorting, not the
    // order of adding.
    EXPECT_EQ(curve.AddKey(0.5f, 2.0f), 1u);
    EXPECT_EQ(curve.length(), 4u);
    curve.RemoveKey(0);
    curve.RemoveKey(9); // out of range: nothing
    EXPECT_EQ(curve[0], Keyframe(0.5f, 2.0f));
}

} // namespace
