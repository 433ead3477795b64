/*
 * Runs single tweens step by step and checks the values they write, the order of their callbacks
 * and what their handles report. A test starts a tween on a transform, on a plain variable through
 * Tweens::To or as a delayed call, shapes it with chained setters, and steps time with Frame or
 * Tweens::Update. Running tweens and the time scale are shared state, so the table tests reset the
 * context before a row and make their transform after that. Handles may outlive their tweens:
 * IsActive then turns false and further kills do nothing.
 */
#include "Platform/Core/Context.h"
#include "Platform/Core/Time.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Math/AnimationCurve.h"
#include "Platform/Math/QuaternionMath.h"
#include "Platform/Math/Vector.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/TransformTweens.h"
#include "Platform/Tween/Tweens.h"
#include "Support/StaticsFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Platform;
using ::testing::ElementsAre;

namespace {

class TweenTest : public TestSupport::StaticsFixture {
protected:
    // The handle returned by Create is dropped at once, so tests count on the object staying alive
    // without it for as long as they use the reference.
    Transform& NewTransform(const char* aName = "Mover") { return GameObject::Create(aName)->transform(); }
    // A quarter second is exact in binary, so elapsed times and linear positions add up without
    // rounding and can be compared with EXPECT_EQ.
    static void Frame(double aDelta = 0.25) { PlayerLoop::RunFrame(aDelta); }
};

// With linear false the ease is not set at all, which is what tests the default. The length of xs
// also decides how many frames are run.
struct EaseFrames {
    const char* name;
    bool linear;
    float duration;
    double step;
    std::vector<float> xs; // after each frame, moving 0 -> 8
};

TEST_F(TweenTest, ValuesAtEachFrameForLinearAndTheDefaultEase) {
    // The default ease is OutQuad: at a quarter of the time it gives 1 - 0.75 * 0.75 = 0.4375, and
    // 8 * 0.4375 = 3.5. The last row takes four steps of 1/64 s over 0.0625 s, so it must show the
    // same values as the quarter steps.
    const EaseFrames cases[] = {
        {"linear, quarter steps", true, 1.0f, 0.25, {2, 4, 6, 8, 8}},
        {"default, quarter steps", false, 1.0f, 0.25, {3.5f, 6, 7.5f, 8, 8}},
        // 16 frames of 1/64 s each are a quarter of a 1 s tween.
        {"linear, 1/64 steps", true, 0.25f, 1.0 / 64.0, {0.5f, 1, 1.5f, 2, 2.5f, 3, 3.5f, 4, 4.5f, 5, 5.5f, 6, 6.5f, 7, 7.5f, 8}},
        {"default, 1/64 steps", false, 0.0625f, 1.0 / 64.0, {3.5f, 6, 7.5f, 8}},
    };
    for (const auto& c : cases) {
        // Ends what the previous row started; the transform has to be made after this line, not
        // before.
        Platform::Context::Current().Reset();
        Transform& t = NewTransform();
        Tween tween = TweenMoveX(t, 8.0f, c.duration);
        if (c.linear) tween.SetEase(Ease::Linear);
        std::vector<float> seen;
        for (std::size_t i = 0; i < c.xs.size(); ++i) {
            Frame(c.step);
            seen.push_back(t.position().x);
        }
        EXPECT_EQ(seen, c.xs) << c.name;
        EXPECT_FALSE(tween.IsActive()) << c.name;
        EXPECT_TRUE(tween.IsComplete()) << c.name;
    }
}

TEST_F(TweenTest, RelativeAndAbsoluteMoves) {
    struct Case {
        const char* name;
        bool relative;
        Vector3 expected;
    };
    // Relative adds the amount to the start, 2 + 20 = 22, whereas absolute ends at 20. x and z
    // must keep 1 and 3 in both cases.
    const Case cases[] = {{"absolute", false, {1, 20, 3}}, {"relative", true, {1, 22, 3}}};
    for (const auto& c : cases) {
        Platform::Context::Current().Reset();
        Transform& t = NewTransform();
        t.setPosition({1, 2, 3});
        TweenMoveY(t, 20.0f, 0.5f).SetRelative(c.relative);
        Frame();
        Frame();
        EXPECT_EQ(t.position(), c.expected) << c.name;
    }
}

TEST_F(TweenTest, SingleAxisMoveLeavesTheOtherAxesToOthers) {
    Transform& t = NewTransform();
    TweenLocalMoveY(t, 4.0f, 1.0f).SetEase(Ease::Linear);
    Frame();
    // y is written back unchanged, so the tween's own axis is not disturbed. If the tween wrote
    // the whole vector, the next frame would undo the 5 and -5.
    t.setLocalPosition({5, t.localPosition().y, -5}); // something else moves x and z meanwhile
    Frame();
    EXPECT_EQ(t.localPosition(), Vector3(5, 2, -5));
}

TEST_F(TweenTest, DelayedStartCapturesTheStartValueWhenTheDelayEnds) {
    Transform& t = NewTransform();
    t.setLocalPosition({0, 0, 0});
    Tween tween = TweenLocalMove(t, {8, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Frame();
    t.setLocalPosition({4, 0, 0}); // moved during the delay: the tween starts from here
    EXPECT_TRUE(tween.IsActive());
    Frame(); // delay over, start captured at (4, 0, 0), progress 0
    EXPECT_EQ(t.localPosition().x, 4.0f);
    Frame();
    // A quarter of the way from 4 to 8. With the start taken at creation, x would be 2 here.
    EXPECT_EQ(t.localPosition().x, 5.0f);
    Frame(0.25);
    Frame(0.25);
    Frame(0.25);
    EXPECT_EQ(t.localPosition().x, 8.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, ScaleAndLocalMoveAndValueTweens) {
    Transform& t = NewTransform();
    float alpha = 1.0f;
    Color colour = Color::white();
    TweenScale(t, 3.0f, 0.5f).SetEase(Ease::Linear);
    // A value tween has no target object; it reads its start through the first function and writes
    // through the second, so both capture the variable by reference.
    Tweens::To([&] { return alpha; }, [&](float v) { alpha = v; }, 0.0f, 0.5f).SetEase(Ease::Linear);
    Tweens::To<Color>([&] { return colour; }, [&](Color c) { colour = c; }, Color(0, 0, 0, 1), 1.0f).SetEase(Ease::Linear);
    Frame();
    EXPECT_EQ(t.localScale(), Vector3(2.0f));
    EXPECT_EQ(alpha, 0.5f);
    // One quarter of the way from white to black takes each colour channel from 1 to 0.75, while
    // alpha is 1 at both ends.
    EXPECT_TRUE(colour.ExactlyEquals(Color(0.75f, 0.75f, 0.75f, 1)));
    Frame();
    EXPECT_EQ(t.localScale(), Vector3(3.0f));
    EXPECT_EQ(alpha, 0.0f);
}

TEST_F(TweenTest, CustomEasesFromAFunctionOrACurve) {
    Transform& t = NewTransform();
    TweenMoveX(t, 8.0f, 1.0f).SetEase([](float aT) { return aT * aT * aT; });
    // A curve drawn over 0..2 s: progress 0.5 reads it at 1 s.
    TweenMoveY(t, 8.0f, 1.0f).SetEase(AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 1.0f));
    Frame();
    Frame();
    // Half time through the cubic function gives 0.125, and 8 * 0.125 is exactly 1. The curve is
    // checked with a tolerance instead.
    EXPECT_EQ(t.position().x, 1.0f);
    EXPECT_NEAR(t.position().y, 4.0f, 1e-5f);
    Frame();
    Frame();
    EXPECT_NEAR(t.position().y, 8.0f, 1e-5f);
}

TEST_F(TweenTest, EulerRotationGoesTheShortestWay) {
    Transform& t = NewTransform();
    t.setEulerAngles({0, 350, 0});
    // From 350 to 10 degrees is 20 degrees forwards, so the midpoint is 0. Blending the plain
    // numbers would pass through 180.
    TweenRotate(t, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
    Frame(0.25);
    Frame(0.25);
    EXPECT_NEAR(t.eulerAngles().y, 0.0f, 1e-3f) << "through 360, not back through 180";
    Frame(0.25);
    Frame(0.25);
    EXPECT_NEAR(t.eulerAngles().y, 10.0f, 1e-3f);

    Transform& u = NewTransform("Local");
    TweenLocalRotateQuaternion(u, QuaternionMath::Euler(0, 90, 0), 1.0f).SetEase(Ease::Linear);
    Frame(0.25);
    Frame(0.25);
    EXPECT_NEAR(u.localEulerAngles().y, 45.0f, 1e-3f);
    Frame(0.25);
    Frame(0.25);
    // Compares rotations within a tolerance, since blended quaternions need not match the target
    // bit for bit.
    EXPECT_TRUE(QuaternionMath::ApproxEqual(u.localRotation(), QuaternionMath::Euler(0, 90, 0)));
}

TEST_F(TweenTest, CompletionRunsAfterTheFinalValueInCreationOrder) {
    Transform& t = NewTransform();
    std::vector<std::string> seen;
    // Puts x into the text to show that the final value is already written when the completion
    // runs; std::to_string prints six decimals, hence 1.000000.
    TweenMoveX(t, 1.0f, 0.25f).OnComplete([&] { seen.push_back("first at " + std::to_string(t.position().x)); });
    // A delayed call has two hooks: the call itself and then its OnComplete. Both must run before
    // the tween created after it gets its turn in the same frame.
    Tweens::DelayedCall(0.25f, [&] { seen.push_back("call"); }).OnComplete([&] { seen.push_back("call done"); });
    TweenMoveZ(t, 1.0f, 0.25f).OnComplete([&] { seen.push_back("third"); });
    Frame();
    EXPECT_THAT(seen, ElementsAre("first at 1.000000", "call", "call done", "third"));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, KillLeavesTheValueAndKillCompleteJumpsToTheEnd) {
    Transform& t = NewTransform();
    int completions = 0;
    Tween a = TweenMoveX(t, 8.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Tween b = TweenMoveY(t, 8.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Frame();
    a.Kill();
    b.Kill(true);
    // a stopped after a quarter of its way, 8 * 0.25 = 2, and kept that value without completing.
    // b jumped to 8 and counted the one completion.
    EXPECT_EQ(t.position(), Vector3(2, 8, 0));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    a.Kill(true); // a stale handle does nothing
    b.Kill();
    Frame();
    EXPECT_EQ(t.position(), Vector3(2, 8, 0));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillCompleteOfAWaitingTweenStartsItFirst) {
    Transform& t = NewTransform();
    t.setPosition({1, 0, 0});
    // Killed long before its 5 s delay is over, so the start must be captured during the kill: 1 +
    // 2 = 3. Skipping that step would lose the offset of the relative move.
    Tween tween = TweenMoveX(t, 2.0f, 1.0f).SetRelative().SetDelay(5.0f);
    tween.Kill(true);
    EXPECT_EQ(t.position().x, 3.0f);
    EXPECT_TRUE(tween.IsComplete());
}

TEST_F(TweenTest, KillsFromInsideCallbacksAreSafe) {
    Transform& t = NewTransform();
    std::vector<std::string> seen;
    Tween later;
    // Both handles are captured by reference because they are assigned only after this lambda is
    // made; it first runs inside Frame, when both are set.
    Tween first = TweenMoveX(t, 1.0f, 0.25f).OnComplete([&] {
        seen.push_back("first");
        first.Kill(true); // itself, while completing: nothing more
        later.Kill();     // another tween, later in this very update
        Tweens::DelayedCall(0.0f, [&] { seen.push_back("made in a callback"); });
    });
    later = TweenMoveZ(t, 4.0f, 1.0f).SetEase(Ease::Linear);
    Frame();
    EXPECT_THAT(seen, ElementsAre("first"));
    EXPECT_EQ(t.position().z, 0.0f) << "killed before its turn in the same update";
    Frame();
    // Even with a delay of zero, a tween created during an update waits for the next one, so a
    // callback that keeps making new calls cannot hold up a single update.
    EXPECT_THAT(seen, ElementsAre("first", "made in a callback"));
}

TEST_F(TweenTest, KillAllFromACallbackEndsEverythingElse) {
    Transform& t = NewTransform();
    int others = 0;
    // Created first, so it runs ahead of the move below, which would otherwise complete in this
    // same update and raise the count.
    Tweens::DelayedCall(0.25f, [] { Tweens::KillAll(); });
    TweenMoveX(t, 1.0f, 0.25f).OnComplete([&] { ++others; });
    Frame();
    EXPECT_EQ(others, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, DestroyedTargetKillsTheTweenSilently) {
    auto go = GameObject::Create("Doomed");
    int completions = 0;
    Tween tween = TweenMoveX(go->transform(), 8.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Frame();
    EXPECT_EQ(go->transform().position().x, 2.0f);
    Object::DestroyImmediate(go);
    Frame();
    EXPECT_FALSE(tween.IsActive());
    // IsComplete tells the two kinds of ending apart: both leave the handle inactive, but a tween
    // stopped by the loss of its target has not completed.
    EXPECT_FALSE(tween.IsComplete());
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(logs.empty());

    // A linked value tween dies with its link.
    auto owner = GameObject::Create("Owner");
    float value = 0.0f;
    // Nothing in a value tween refers to a scene object, so the link is what ties its life to the
    // owner.
    Tween linked = Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
                       .SetLink(owner)
                       .OnComplete([&] { ++completions; });
    Object::Destroy(owner); // deferred to the end of this frame
    Frame();
    EXPECT_GT(value, 0.0f) << "still alive during the frame of its Destroy";
    Frame();
    EXPECT_FALSE(linked.IsActive());
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, DelayedCallInScaledAndUnscaledTime) {
    // At half speed a 0.25 s frame adds 0.125 s of scaled time, so the scaled call needs two
    // frames while the unscaled one fires in the first.
    Time::setTimeScale(0.5f);
    std::vector<std::string> seen;
    Tweens::DelayedCall(0.25f, [&] { seen.push_back("scaled"); });
    Tweens::DelayedCall(0.25f, [&] { seen.push_back("unscaled"); }, true);
    Frame(0.25);
    EXPECT_THAT(seen, ElementsAre("unscaled"));
    Frame(0.25);
    EXPECT_THAT(seen, ElementsAre("unscaled", "scaled"));

    Time::setTimeScale(0.0f);
    Tween paused = Tweens::DelayedCall(0.0f, [&] { seen.push_back("zero delay"); });
    Tween frozen = Tweens::DelayedCall(0.25f, [&] { seen.push_back("frozen"); });
    Frame(0.25);
    EXPECT_EQ(seen.back(), "zero delay") << "a zero delay fires at the next update even with time stopped";
    EXPECT_TRUE(frozen.IsActive());
    // Has to go before time runs again, or the next frame would fire it and add a fourth entry.
    frozen.Kill();
    Time::setTimeScale(1.0f);
    Frame(0.25);
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(TweenTest, UnscaledMoveIgnoresTheTimeScale) {
    Transform& t = NewTransform();
    Time::setTimeScale(0.0f);
    // Passing true makes the tween follow unscaled time, so it covers 4 * 0.25 = 1 although the
    // scale is zero.
    TweenMoveX(t, 4.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Frame();
    EXPECT_EQ(t.position().x, 1.0f);
}

TEST_F(TweenTest, Loops) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        std::vector<float> xs; // 0 -> 4 over 0.5 s, quarter-second frames
    };
    // Restart jumps back to 0 after a pass, Yoyo turns round, and Incremental goes on from the
    // last end, so its second pass runs from 4 to 8. Three Yoyo passes end on a forward one and
    // rest at 4. The finite rows have one frame more than they need, to show that the value then
    // stays put.
    const Case cases[] = {
        {"restart", 2, LoopType::Restart, {2, 4, 2, 4, 4}},
        {"yoyo", 3, LoopType::Yoyo, {2, 4, 2, 0, 2, 4, 4}},
        {"incremental", 2, LoopType::Incremental, {2, 4, 6, 8, 8}},
        {"forever yoyo", -1, LoopType::Yoyo, {2, 4, 2, 0, 2, 4, 2, 0}},
    };
    for (const auto& c : cases) {
        Platform::Context::Current().Reset();
        Transform& t = NewTransform();
        Tween tween = TweenMoveX(t, 4.0f, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        std::vector<float> seen;
        for (std::size_t i = 0; i < c.xs.size(); ++i) {
            Frame();
            seen.push_back(t.position().x);
        }
        EXPECT_EQ(seen, c.xs) << c.name;
        // A negative loop count never runs out, so that row alone is still active at the end.
        EXPECT_EQ(tween.IsActive(), c.loops < 0) << c.name;
    }
}

TEST_F(TweenTest, EndlessLoopKilledWithCompletionEndsItsPass) {
    Transform& t = NewTransform();
    bool done = false;
    Tween sway = TweenMoveX(t, 4.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { done = true; });
    Frame(0.25);
    Frame(0.25);
    sway.SetLoops(0); // a loop count of 0 plays once, as the sway's stop does before its kill
    // Without the true argument the tween stops where it is, at 4 * 0.5 = 2, and its completion
    // callback does not run.
    sway.Kill();
    EXPECT_EQ(t.position().x, 2.0f);
    EXPECT_FALSE(done);
}

TEST_F(TweenTest, StaleHandleNeverReachesANewTween) {
    Transform& t = NewTransform();
    Tween old = TweenMoveX(t, 1.0f, 0.25f);
    Frame();
    ASSERT_FALSE(old.IsActive());
    // Made after the first tween has ended, so a stale handle that still reached into the tween
    // storage could hit this one.
    Tween fresh = TweenMoveX(t, 3.0f, 0.5f).SetEase(Ease::Linear);
    if (old && old.IsActive()) old.Kill(); // the game's KillMe on a finished tween
    old.Kill();
    Frame();
    EXPECT_TRUE(fresh.IsActive());
    // Halfway from 1 to 3, which shows that the kills through the old handle did not touch the new
    // tween.
    EXPECT_EQ(t.position().x, 2.0f);
    // A handle that never had a tween must accept the same calls, report itself inactive and
    // convert to false.
    Tween empty;
    empty.Kill(true);
    EXPECT_FALSE(empty.IsActive());
    EXPECT_FALSE(empty);
}

TEST_F(TweenTest, CallbacksHoldingTheirOwnHandleDoNotKeepTheTweenForever) {
    // The leak checker of the sanitized build reports a cycle left behind by these.
    Transform& t = NewTransform();
    auto done = std::make_shared<int>(0);
    Tween self = TweenMoveX(t, 1.0f, 0.25f);
    // The callback stores a copy of the handle, so the tween owns a callback that owns the tween.
    // Unless the callback is released when the tween ends, the two keep each other alive.
    self.OnComplete([self, done] { *done += self.IsActive() ? 1 : 0; });
    Tween killed = TweenMoveY(t, 1.0f, 1.0f);
    // Covers the other way out: a killed tween never runs this callback but has to release it all
    // the same.
    killed.OnComplete([killed] {});
    killed.Kill();
    Frame();
    EXPECT_EQ(*done, 1) << "still active during its own completion";
    EXPECT_EQ(self.Core().use_count(), 1) << "the callback let go of its copy";
}

TEST_F(TweenTest, AThrowingCallbackIsLoggedAndTheOthersGoOn) {
    Transform& t = NewTransform();
    // Created first, so the exception is thrown before the move below has its turn; x reaching 1
    // shows that the update went on after it.
    Tweens::DelayedCall(0.0f, [] { throw std::runtime_error("boom"); });
    TweenMoveX(t, 1.0f, 0.25f);
    Frame();
    EXPECT_EQ(t.position().x, 1.0f);
    EXPECT_THAT(Messages(LogType::Error), ElementsAre("Exception in a tween callback: boom"));
}

TEST_F(TweenTest, PauseStopsTheClockOfOneTween) {
    Transform& t = NewTransform();
    Tween tween = TweenMoveX(t, 4.0f, 1.0f).SetEase(Ease::Linear);
    Frame();
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_TRUE(tween.IsActive());
    Frame();
    EXPECT_EQ(t.position().x, 1.0f);
    tween.Play();
    Frame();
    EXPECT_EQ(t.position().x, 2.0f);
    // Two of the three frames count; the paused one adds nothing to the tween's own clock.
    EXPECT_EQ(tween.Elapsed(), 0.5f);
}

TEST_F(TweenTest, ResetEndsEverythingWithoutCallbacks) {
    Transform& t = NewTransform();
    bool done = false;
    Tween tween = TweenMoveX(t, 1.0f, 1.0f).OnComplete([&] { done = true; });
    Platform::Context::Current().Reset();
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    // This frame is as long as the tween, so a tween that had survived the reset would complete
    // and set done.
    PlayerLoop::RunFrame(1.0);
    EXPECT_FALSE(done);
}

TEST_F(TweenTest, ResetFromACallbackStopsTheUpdateUnderWay) {
    Transform& t = NewTransform();
    // Resets from within the update loop, while the loop still has the next tween ahead of it.
    // That tween would reach 1 in this very step, so x staying 0 shows that the loop stopped.
    Tween resetter = Tweens::DelayedCall(0.0f, [] { Tweens::Reset(); });
    Tween after = TweenMoveX(t, 1.0f, 0.25f);
    Tweens::Update(0.25f, 0.25f);
    EXPECT_EQ(t.position().x, 0.0f);
    EXPECT_FALSE(after.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    // After such a reset the system must still accept new tweens and advance them.
    TweenMoveX(t, 1.0f, 0.25f);
    Tweens::Update(0.25f, 0.25f);
    EXPECT_EQ(t.position().x, 1.0f);
}

TEST_F(TweenTest, AfterAResetOfTheTweensAloneNewTweensStepOncePerFrame) {
    Transform& t = NewTransform();
    TweenMoveX(t, 1.0f, 1.0f);
    // Clears the tweens but leaves the rest of the context as it is, including whatever calls the
    // update in a frame.
    Tweens::Reset();
    TweenMoveX(t, 4.0f, 1.0f).SetEase(Ease::Linear);
    Frame();
    // One step of a quarter second gives 4 * 0.25 = 1; a value of 2 would mean that the tweens
    // were updated twice in the frame.
    EXPECT_EQ(t.position().x, 1.0f);
}

} // namespace
