/*
 * Runs the game's helpers for collections, transforms, tweens and vectors on small known inputs.
 * Random picks draw from a scripted source installed in Platform::Random, whereas Shuffle has a
 * generator of its own, which the tests seed separately. The tween and blending helpers depend on
 * frame time, so their tests step the player loop by hand; the remaining helpers are checked
 * straight after the call.
 */
#include "Scripts/Helpers/Extensions.h"

#include "Scripts/Helpers/DataVectorExtensions.h"
#include "Scripts/Helpers/TweenExtensions.h"

#include "Platform/Core/Time.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Math/QuaternionMath.h"
#include "Platform/Random/Random.h"
#include "Platform/Random/ScriptedRandom.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Tween/TransformTweens.h"
#include "Platform/Tween/Tweens.h"
#include "Support/ScopedEnv.h"
#include "Support/StaticsFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

using testing::ElementsAre;

namespace {

class ExtensionsTest : public TestSupport::StaticsFixture {
protected:
    // Makes the given values the next random draws. It must be called before the helper under
    // test, and the returned source lets a test count the draws afterwards. An empty list suits a
    // test that expects none.
    std::shared_ptr<Platform::ScriptedRandom> Script(std::initializer_list<float> aValues) {
        auto source = std::make_shared<Platform::ScriptedRandom>(aValues);
        Platform::Random::SetSource(source);
        return source;
    }
};

TEST_F(ExtensionsTest, GetRandomReachesEveryIndexUniformly) {
    const std::vector<std::string> items{"a", "b", "c", "d"};
    // The engine's range: index = floor(v * 4), kept below 4.
    Script({0.0f, 0.25f, 0.5f, 0.75f, 0.999f, 1.0f});
    std::vector<std::string> picked;
    // The borders belong to the upper index: 0.25 * 4 = 1 gives "b". 0.999 * 4 = 3.996 gives "d",
    // and 1.0 * 4 = 4 would lie past the end, so it is held at 3 and gives "d" again.
    for (int i = 0; i < 6; ++i) picked.push_back(Zumbrat::Extensions::GetRandom(items));
    EXPECT_THAT(picked, ElementsAre("a", "b", "c", "d", "d", "d"));
}

TEST_F(ExtensionsTest, GetRandomOfOneElementAlwaysGivesIt) {
    const std::array<int, 1> single{42};
    Script({0.0f, 0.5f, 1.0f});
    // With one element the only index is 0, even for the draw of 1.0.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Zumbrat::Extensions::GetRandom(single), 42);
}

TEST_F(ExtensionsTest, GetRandomOfNothingAssertsAndGivesTheDefault) {
    const std::vector<int> empty;
    // The count runs on across calls, so only the difference belongs to this one.
    const auto breaks = Platform::Debug::BreakCount();
    EXPECT_EQ(Zumbrat::Extensions::GetRandom(empty), 0);
    EXPECT_EQ(Platform::Debug::BreakCount() - breaks, 1u);
}

TEST_F(ExtensionsTest, LoopsWalkInIndexOrderAndSkipAnEmptyAction) {
    std::vector<int> values{3, 5, 8};
    std::vector<std::string> seen;
    Zumbrat::Extensions::For(values, [&](int v) { seen.push_back(std::to_string(v)); });
    Zumbrat::Extensions::ForEach(values, [&](int& v, int i) { seen.push_back(std::to_string(i) + ":" + std::to_string(v)); });
    // The element comes by reference, so the doubling changes the vector itself. It runs last,
    // which is why the recorded values are still the old ones.
    Zumbrat::Extensions::ForEach(values, [&](int& v) { v *= 2; });
    EXPECT_THAT(seen, ElementsAre("3", "5", "8", "0:3", "1:5", "2:8"));
    EXPECT_THAT(values, ElementsAre(6, 10, 16));

    // Calling an empty std::function throws, so the helpers have to test for it. There is nothing
    // to compare afterwards: returning without an exception is the result.
    Zumbrat::Extensions::ForEach(values, std::function<void(int&)>());
    Zumbrat::Extensions::ForEach(values, std::function<void(int&, int)>());
    Zumbrat::Extensions::For(values, std::function<void(int&)>());
}

TEST_F(ExtensionsTest, ShufflePermutesInPlaceWithItsOwnGenerator) {
    auto engine = Script({});
    Zumbrat::Extensions::ShuffleRandom::InitState(7);
    std::vector<int> values{1, 2, 3, 4, 5, 6, 7, 8};
    auto& result = Zumbrat::Extensions::Shuffle(values);
    // The result is the argument itself and not a shuffled copy.
    EXPECT_EQ(&result, &values);
    EXPECT_TRUE(std::is_permutation(values.begin(), values.end(), std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}.begin()));
    EXPECT_EQ(engine->Draws(), 0u) << "the engine's random sequence is not moved";

    std::vector<int> again{1, 2, 3, 4, 5, 6, 7, 8};
    // Seeded again because the first shuffle has moved the generator on.
    Zumbrat::Extensions::ShuffleRandom::InitState(7);
    Zumbrat::Extensions::Shuffle(again);
    EXPECT_EQ(again, values) << "the same seed gives the same order";

    // With fewer than two elements there is nothing to swap, and neither list may be read out of
    // range.
    std::vector<int> none;
    std::vector<int> one{9};
    Zumbrat::Extensions::Shuffle(none);
    Zumbrat::Extensions::Shuffle(one);
    EXPECT_TRUE(none.empty());
    EXPECT_THAT(one, ElementsAre(9));
}

TEST_F(ExtensionsTest, ShuffleStartsFromTheSeedOfTheEnvironment) {
    // Set before the resets in the loop, so that the generator made after each of them takes its
    // seed from here.
    const TestSupport::ScopedEnv seed("STUBWERK_SEED", "5");
    std::vector<std::vector<int>> runs;
    for (int run = 0; run < 2; ++run) {
        ResetContext(); // back to a generator made from the default seed
        std::vector<int> values{1, 2, 3, 4, 5, 6, 7, 8};
        Zumbrat::Extensions::Shuffle(values);
        runs.push_back(values);
    }
    std::vector<int> seeded{1, 2, 3, 4, 5, 6, 7, 8};
    Zumbrat::Extensions::ShuffleRandom::InitState(5);
    Zumbrat::Extensions::Shuffle(seeded);
    // Both runs must match the order of seed 5. The second one shows that a reset starts the
    // sequence afresh and does not continue it.
    EXPECT_EQ(runs[0], seeded);
    EXPECT_EQ(runs[1], seeded);
}

TEST_F(ExtensionsTest, ShuffleReachesEveryOrderOfThree) {
    Zumbrat::Extensions::ShuffleRandom::InitState(1);
    std::vector<std::vector<int>> orders;
    // Three elements have 3! = 6 orders. The fixed seed makes the 200 tries repeatable, and with
    // even odds the chance of missing a given order is (5/6)^200, far below one in a billion.
    for (int i = 0; i < 200; ++i) {
        std::vector<int> v{0, 1, 2};
        Zumbrat::Extensions::Shuffle(v);
        if (std::find(orders.begin(), orders.end(), v) == orders.end()) orders.push_back(v);
    }
    EXPECT_EQ(orders.size(), 6u);
}

TEST_F(ExtensionsTest, LayerTestAndWorldMoves) {
    auto object = Platform::GameObject::Create("Thing");
    object->setLayer(5);
    EXPECT_TRUE(Zumbrat::Extensions::IsLayer(*object, 1u << 5));
    // The mask holds one bit per layer: layer 5 is bit value 32, and 16 | 64 does not contain it.
    EXPECT_FALSE(Zumbrat::Extensions::IsLayer(object->transform(), (1u << 4) | (1u << 6)));
    EXPECT_TRUE(Zumbrat::DataExtensions::IsLayer(*object, 0xFFFFFFFFu));

    auto parent = Platform::GameObject::Create("Parent");
    parent->transform().setPosition({10.0f, 10.0f, 0.0f});
    // With false the object keeps its local position of zero and so moves to the parent's (10, 10,
    // 0). The two steps then give 10 + 2 and 10 - 3 in world space.
    object->transform().SetParent(&parent->transform(), false);
    Zumbrat::Extensions::AddX(object->transform(), 2.0f);
    Zumbrat::Extensions::AddY(object->transform(), -3.0f);
    EXPECT_EQ(object->transform().position(), Platform::Vector3(12.0f, 7.0f, 0.0f));
}

TEST_F(ExtensionsTest, AddYSmoothlyTweensToAnAbsoluteHeight) {
    auto object = Platform::GameObject::Create("Riser");
    object->transform().setPosition({1.0f, 4.0f, 2.0f});
    // The 10 is the height to reach: starting from 4 the object ends at 10, not 14, and x and z
    // stay as they were.
    auto tween = Zumbrat::Extensions::AddYSmoothly(object->transform(), 10.0f, 0.5f);
    // One second in all, twice the tween's duration, so it has surely ended.
    Platform::PlayerLoop::RunFrames(4, 0.25);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(object->transform().position(), Platform::Vector3(1.0f, 10.0f, 2.0f));
}

TEST_F(ExtensionsTest, KillMeStopsAnActiveTweenWhereItStands) {
    auto object = Platform::GameObject::Create("Mover");
    bool completed = false;
    auto tween = Platform::TweenMoveY(object->transform(), 8.0f, 1.0f).SetEase(Platform::Ease::Linear).OnComplete([&] {
        completed = true;
    });
    // Half of the tween's one second at most, so it is killed on its way.
    Platform::PlayerLoop::RunFrames(2, 0.25);
    const float y = object->transform().position().y;
    Platform::Extensions::KillMe(tween);
    Platform::PlayerLoop::RunFrames(4, 0.25);
    EXPECT_FALSE(tween.IsActive());
    // A kill is not a completion: the callback stays silent, although the four frames after it
    // would have been enough to finish the move.
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(object->transform().position().y, y);
    // Shows that the tween had moved the object at all; otherwise the unchanged height would prove
    // nothing.
    EXPECT_GT(y, 0.0f);

    // A handle that never had a tween is accepted and does nothing.
    Platform::Extensions::KillMe(Platform::Tween());
    // A handle to an ended tween never reaches the tween that runs after it.
    auto next = Platform::TweenMoveY(object->transform(), 0.0f, 1.0f);
    Platform::Extensions::KillMe(tween);
    EXPECT_TRUE(next.IsActive());
}

TEST_F(ExtensionsTest, VectorHelpers) {
    // This AddY replaces the y with 9 and does not give 2 + 9 = 11, unlike the transform helper of
    // the same name.
    EXPECT_EQ(Zumbrat::DataExtensions::AddY({1.0f, 2.0f, 3.0f}, 9.0f), Platform::Vector3(1.0f, 9.0f, 3.0f));
    // The differences are 1, 2 and 3, so the squares add up to 1 + 4 + 9.
    EXPECT_FLOAT_EQ(Zumbrat::DataExtensions::SqrMagnitudeTo({1.0f, 1.0f, 1.0f}, {2.0f, 3.0f, 4.0f}), 14.0f);
}

TEST_F(ExtensionsTest, LookToTargetTurnsOnlyTheYaw) {
    auto owner = Platform::GameObject::Create("Owner");
    owner->transform().setEulerAngles({10.0f, 30.0f, 5.0f});
    auto target = Platform::GameObject::Create("Target");
    // The target lies along +x, which is a yaw of 90 degrees. Its height of 2 would also tilt the
    // owner if the helper did not ignore it, so the pitch of 10 and roll of 5 must remain.
    target->transform().setPosition({4.0f, 2.0f, 0.0f});
    Zumbrat::DataExtensions::LookToTarget(owner->transform(), target->transform());
    const auto euler = owner->transform().eulerAngles();
    EXPECT_NEAR(euler.x, 10.0f, 1e-3f);
    EXPECT_NEAR(euler.y, 90.0f, 1e-3f);
    EXPECT_NEAR(euler.z, 5.0f, 1e-3f);
}

TEST_F(ExtensionsTest, LookToTargetBlendableTurnsByFiveTimesTheFrameTime) {
    auto owner = Platform::GameObject::Create("Owner");
    Platform::PlayerLoop::RunFrame(1.0 / 64.0); // deltaTime 1/64: t = 5/64
    Zumbrat::DataExtensions::LookToTargetBlendable(owner->transform(), {1.0f, 0.0f, 0.0f});
    // The expected turn is 5/64 of the way from no rotation to a yaw of 90 degrees, about 7
    // degrees.
    const auto expected = Platform::QuaternionMath::Slerp(Platform::Quaternion(1.0f, 0.0f, 0.0f, 0.0f),
                                                          Platform::QuaternionMath::Euler(0.0f, 90.0f, 0.0f),
                                                          5.0f * Platform::Time::deltaTime());
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped and 1 means equal.
    EXPECT_NEAR(std::abs(glm::dot(owner->transform().rotation(), expected)), 1.0f, 1e-5f);
    // With a frame time of 0 the expected rotation would be no turn at all and the check above
    // could pass; this one demands a visible turn.
    EXPECT_GT(owner->transform().eulerAngles().y, 1.0f);
}

} // namespace
