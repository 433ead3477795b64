/*
 * Plays timelines on scene objects and compares positions, scales and fired callbacks after exact
 * time steps. Build lays out a shared timeline of four tweens, an interval and a callback, and
 * Note makes callbacks that add their name to events, so that the firing order can be read
 * afterwards. A test fills its sequence first and then advances it with PlayerLoop frames or
 * Tweens::Update, because content is refused once a sequence has started.
 */
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Math/Vector.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Sequence.h"
#include "Platform/Tween/TransformTweens.h"
#include "Platform/Tween/Tweens.h"
#include "Support/StaticsFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Platform;
using ::testing::ElementsAre;

namespace {

class SequenceTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        mover = GameObject::Create("Mover");
    }
    Transform& T() { return mover->transform(); }
    // The text is captured by value because the parameter is gone by the time the callback runs;
    // events is reached through the fixture itself.
    std::function<void()> Note(std::string aWhat) {
        return [this, aWhat] { events.push_back(aWhat); };
    }
    // A:  x 0 -> 4, 0.5 s       at 0      (appended)
    // B:  y 0 -> 4, 0.25 s      at 0      (joined: runs with A)
    //     interval 0.25 s       at 0.5
    //     callback "cb"         at 0.75   (appended)
    // C:  z 0 -> 4, 0.5 s       at 0.75   (appended)
    // D:  scale 1 -> 3, 0.5 s   at 0.25   (inserted)
    Sequence Build() {
        Sequence s = Sequence::Create();
        s.Append(TweenMoveX(T(), 4, 0.5f).SetEase(Ease::Linear).OnComplete(Note("A done")))
            .Join(TweenMoveY(T(), 4, 0.25f).SetEase(Ease::Linear).OnComplete(Note("B done")))
            .AppendInterval(0.25f)
            .AppendCallback(Note("cb"))
            .Append(TweenMoveZ(T(), 4, 0.5f).SetEase(Ease::Linear).OnComplete(Note("C done")))
            .Insert(0.25f, TweenScale(T(), 3, 0.5f).SetEase(Ease::Linear).OnComplete(Note("D done")))
            .OnComplete(Note("sequence done"));
        return s;
    }

    Ref<GameObject> mover;
    std::vector<std::string> events;
};

TEST_F(SequenceTest, TimingTableOfAppendJoinInsertIntervalAndCallback) {
    struct Row {
        Vector3 position;
        float scale;
        std::vector<std::string> events; // fired during this frame
    };
    // At 0.25 s D has just begun, so the scale is still 1. At 0.75 s D ends where the callback
    // stands, and D's completion is expected first although the callback was added earlier. C then
    // covers 0.75 to 1.25 s, giving z = 2 in the fourth frame.
    const Row rows[] = {
        {{2, 4, 0}, 1, {"B done"}},
        {{4, 4, 0}, 2, {"A done"}},
        {{4, 4, 0}, 3, {"D done", "cb"}},
        {{4, 4, 2}, 3, {}},
        {{4, 4, 4}, 3, {"C done", "sequence done"}},
    };
    Sequence s = Build();
    // The appended parts add up to 0.5 + 0.25 + 0 + 0.5; B and D run beside them and do not
    // lengthen the timeline.
    EXPECT_EQ(s.Duration(), 1.25f);
    int frame = 0;
    for (const auto& row : rows) {
        ++frame;
        events.clear();
        PlayerLoop::RunFrame(0.25);
        EXPECT_EQ(T().position(), row.position) << "frame " << frame;
        EXPECT_EQ(T().localScale().x, row.scale) << "frame " << frame;
        EXPECT_EQ(events, row.events) << "frame " << frame;
    }
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(SequenceTest, OneLargeStepLandsEverythingAndCompletesLast) {
    Sequence s = Build();
    // A single 2 s step runs past the whole 1.25 s timeline, so parts that were never seen midway
    // must still reach their end values.
    Tweens::Update(2.0f, 2.0f);
    EXPECT_EQ(T().position(), Vector3(4, 4, 4));
    EXPECT_EQ(T().localScale().x, 3.0f);
    // Four tweens, the callback and the sequence itself report once each; apart from the last one
    // their order is left open here.
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events.back(), "sequence done");
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, KillCompleteFromACallbackInsideFinishesTheWholeSequenceOnce) {
    Sequence s = Build();
    // The kill arrives while the sequence is being updated. It must bring C and the rest of D to
    // their ends, and the interrupted update must not complete the sequence a second time.
    s.InsertCallback(0.25f, [&] { s.Kill(true); });
    PlayerLoop::RunFrame(0.25);
    EXPECT_EQ(T().position(), Vector3(4, 4, 4));
    EXPECT_EQ(T().localScale().x, 3.0f);
    EXPECT_EQ(std::count(events.begin(), events.end(), "sequence done"), 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, KillFromACallbackInsideStopsTheRest) {
    Sequence s = Build();
    // A ends at 0.5 s as well and reports before this callback kills the sequence. The callback at
    // 0.75 s and C are then never reached, which is why z stays 0 even after frames up to 1 s.
    s.InsertCallback(0.5f, [&] { s.Kill(); });
    PlayerLoop::RunFrames(4, 0.25);
    EXPECT_EQ(T().position(), Vector3(4, 4, 0));
    EXPECT_EQ(events, (std::vector<std::string>{"B done", "A done"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, ADestroyedTargetEndsTheSequenceSilently) {
    auto other = GameObject::Create("Other");
    Sequence s = Sequence::Create();
    s.Append(TweenMoveX(T(), 4, 1.0f).SetEase(Ease::Linear))
        .Join(TweenMoveX(other->transform(), 4, 1.0f).SetEase(Ease::Linear))
        .OnComplete(Note("sequence done"));
    PlayerLoop::RunFrame(0.25);
    // Destroys the target of one joined tween while the other target lives on; the sequence as a
    // whole has to end, without its completion callback.
    Object::DestroyImmediate(other);
    PlayerLoop::RunFrames(4, 0.25);
    EXPECT_FALSE(s.IsActive());
    EXPECT_TRUE(events.empty());
    // x was 1 when the other object went away. The bound leaves room for one more step to 2, but
    // not for the full run to 4.
    EXPECT_LE(T().position().x, 2.0f);
}

TEST_F(SequenceTest, ChildrenStartFromWhereTheTargetStandsWhenReached) {
    // Scale up, then back: the second tween starts from the first one's end.
    Sequence s = Sequence::Create();
    // The second tween reads its start when the timeline reaches it at 0.25 s, so it goes from 2
    // to 1 and passes 1.5. A start taken while building would be 1, and the scale would drop back
    // at once.
    s.Append(TweenScale(T(), 2.0f, 0.25f).SetEase(Ease::Linear)).Append(TweenScale(T(), 1.0f, 0.5f).SetEase(Ease::Linear));
    PlayerLoop::RunFrame(0.25);
    EXPECT_EQ(T().localScale().x, 2.0f);
    PlayerLoop::RunFrame(0.25);
    EXPECT_EQ(T().localScale().x, 1.5f);
    PlayerLoop::RunFrame(0.25);
    EXPECT_EQ(T().localScale().x, 1.0f);
}

TEST_F(SequenceTest, AChildDelayCountsFromItsPlace) {
    Sequence s = Sequence::Create();
    s.AppendInterval(0.25f).Append(TweenMoveX(T(), 4, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f));
    // The delay takes up room in the timeline: 0.25 of interval, 0.25 of delay and 0.5 of
    // movement.
    EXPECT_EQ(s.Duration(), 1.0f);
    std::vector<float> xs;
    for (int i = 0; i < 4; ++i) {
        PlayerLoop::RunFrame(0.25);
        xs.push_back(T().position().x);
    }
    EXPECT_THAT(xs, ElementsAre(0, 0, 2, 4));
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
    Sequence s = Sequence::Create();
    s.Append(TweenMoveX(T(), 4, 0.5f).SetEase(Ease::Linear)).SetLoops(2, LoopType::Yoyo);
    std::vector<float> xs;
    for (int i = 0; i < 5; ++i) {
        PlayerLoop::RunFrame(0.25);
        xs.push_back(T().position().x);
    }
    // The second pass runs from 4 back to 0, and the extra fifth frame shows that the finished
    // sequence rests there.
    EXPECT_THAT(xs, ElementsAre(2, 4, 2, 0, 0));
}

TEST_F(SequenceTest, RestartLoopsFireCallbacksEveryPass) {
    Sequence s = Sequence::Create();
    s.AppendCallback(Note("start")).AppendInterval(0.5f).AppendCallback(Note("end")).SetLoops(2);
    // Four frames make 1 s, two passes of 0.5 s. The end of the first pass and the start of the
    // second fall on the same moment, and "end" must come first.
    PlayerLoop::RunFrames(4, 0.25);
    EXPECT_THAT(events, ElementsAre("start", "end", "start", "end"));
}

TEST_F(SequenceTest, NestedSequence) {
    Sequence inner = Sequence::Create();
    inner.Append(TweenMoveX(T(), 2, 0.25f).SetEase(Ease::Linear)).Append(TweenMoveY(T(), 2, 0.25f).SetEase(Ease::Linear));
    Sequence outer = Sequence::Create();
    // The inner sequence is placed like a tween: it fills 0.25 to 0.75 s of the outer one, with x
    // moving in its first half and y in its second.
    outer.AppendInterval(0.25f).Append(inner).OnComplete(Note("outer done"));
    PlayerLoop::RunFrames(2, 0.25);
    EXPECT_EQ(T().position(), Vector3(2, 0, 0));
    PlayerLoop::RunFrame(0.25);
    EXPECT_EQ(T().position(), Vector3(2, 2, 0));
    EXPECT_THAT(events, ElementsAre("outer done"));
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, ContentIsFixedOnceStartedAndOnlyFreshTweensJoin) {
    Sequence s = Sequence::Create();
    Tween running = TweenMoveX(T(), 4, 1.0f);
    // This frame starts both the still empty sequence and the free tween, which sets up the two
    // refusals below.
    PlayerLoop::RunFrame(0.25);
    s.Append(TweenMoveY(T(), 4, 1.0f)); // refused: the sequence has started
    Sequence t = Sequence::Create();
    t.Append(running); // refused: already runs on its own
    EXPECT_EQ(Messages(LogType::Warning).size(), 2u);
    // Refused tweens add no length, and each refusal has logged one warning.
    EXPECT_EQ(s.Duration(), 0.0f);
    EXPECT_EQ(t.Duration(), 0.0f);
    EXPECT_TRUE(running.IsActive());
}

TEST_F(SequenceTest, EmptySequenceAndCallbacksAtZeroCompleteAtTheFirstUpdate) {
    Sequence s = Sequence::Create();
    s.AppendCallback(Note("cb")).OnComplete(Note("done"));
    // No time passes in this step, so a timeline of zero length must fire its callback and
    // complete without waiting for a positive delta.
    Tweens::Update(0.0f, 0.0f);
    EXPECT_THAT(events, ElementsAre("cb", "done"));
    EXPECT_FALSE(s.IsActive());
}

} // namespace
