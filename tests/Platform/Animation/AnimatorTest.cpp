/*
 * Steps an animator by hand over a small hierarchy and checks states, poses, events, layers and
 * foot goals after each step. The fixture builds Boss > Body > Leg and one controller, with the
 * base states on layer 0 and the additive Hit on layer 1. Tests pick a state with Play, or ask for
 * one with SetTrigger, which takes effect only at the next Step. Many tests therefore make a
 * zero-length step first: it takes the transition without using up clip time. Each test gets its
 * own controller, so one may edit it before the first step.
 */
#include "Platform/Animation/AnimationClip.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Animation/AnimatorController.h"
#include "Platform/Animation/IAnimationEventReceiver.h"
#include "Platform/Math/QuaternionMath.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/GameObject.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Platform;

namespace {

class EventLog final : public Behaviour, public IAnimationEventReceiver {
public:
    // The view is copied into a string, so the log does not depend on how long the caller's text
    // lives.
    void OnAnimationEvent(std::string_view aFunctionName) override { calls.emplace_back(aFunctionName); }
    std::vector<std::string> calls;
};

// A channel moving one axis linearly from a to b over [0, t].
AnimationChannel Line(std::string aPath, AnimationProperty aProperty, char aAxis, float aFrom, float aTo, float aTime) {
    // Just one of the three axes gets a curve. The others stay unkeyed, which the rest pose checks
    // rely on. An axis letter other than x or y means z.
    AnimationChannel c;
    c.path = std::move(aPath);
    c.property = aProperty;
    AnimationCurve curve = AnimationCurve::Linear(0.0f, aFrom, aTime, aTo);
    (aAxis == 'x' ? c.x : aAxis == 'y' ? c.y : c.z) = curve;
    return c;
}

Ref<AnimationClip> Clip(std::vector<AnimationChannel> aChannels, float aLength, bool aLoop,
                        std::vector<AnimationEvent> aEvents = {}) {
    auto clip = std::make_shared<AnimationClip>();
    clip->channels = std::move(aChannels);
    clip->length = aLength;
    clip->loop = aLoop;
    clip->events = std::move(aEvents);
    return Ref<AnimationClip>(clip);
}

class AnimatorTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        root = GameObject::Create("Boss");
        body = GameObject::Create("Body");
        // Channel paths start below the animator's object: "Body" is this child, "Body/Leg" the
        // grandchild, and an empty path Boss itself.
        body->transform().SetParent(&root->transform(), false);
        leg = GameObject::Create("Leg");
        leg->transform().SetParent(&body->transform(), false);
        // A rest position other than zero shows whether an unkeyed axis is kept or overwritten
        // with 0.
        leg->transform().setLocalPosition({1, 0, 0});
        log = root->AddComponent<EventLog>();

        // The last text of a state names the state that follows when its clip ends. Only Hop has
        // one, so Jump holds its last frame, while Hit on layer 1 leaves its layer empty. Death
        // turns the body by 90 degrees in 1 s, and Hop moves the root itself by z 3.
        auto c = std::make_shared<AnimatorController>();
        // Idle: the body still at y 0. Run loops the body's z 0 -> 4 in 1 s. Jump lifts the leg
        // and calls Jump at 0.25 s. Hit (additive) raises the body by 2 over 0.5 s.
        c->states = {
            {"Idle", 0, Clip({Line("Body", AnimationProperty::Position, 'y', 0, 0, 1)}, 1, true), 1.0f, ""},
            {"Run", 0, Clip({Line("Body", AnimationProperty::Position, 'z', 0, 4, 1)}, 1, true), 1.0f, ""},
            {"Jump", 0,
             Clip({Line("Body/Leg", AnimationProperty::Position, 'y', 0, 2, 0.5f)}, 0.5f, false, {{0.25f, "Jump"}}),
             1.0f, ""},
            {"Death", 0, Clip({Line("Body", AnimationProperty::Rotation, 'x', 0, 90, 1)}, 1, false), 1.0f, ""},
            {"Hit", 1, Clip({Line("Body", AnimationProperty::Position, 'y', 0, 2, 0.5f)}, 0.5f, false), 1.0f, ""},
            {"Hop", 0, Clip({Line("", AnimationProperty::Position, 'z', 0, 3, 1)}, 1, false), 1.0f, "Idle"},
        };
        // An empty third entry lets the trigger work from whatever state the layer is in, even
        // none, as for Hit. Jump names Run there and is taken from Run alone.
        c->transitions = {{"Idle", 0, "", "Idle"}, {"Run", 0, "", "Run"},  {"Jump", 0, "Run", "Jump"},
                          {"Death", 0, "", "Death"}, {"Hit", 1, "", "Hit"}, {"Hop", 0, "", "Hop"}};
        c->entryState = "Idle";
        controller = Ref<AnimatorController>(c);
        animator = root->AddComponent<Animator>();
        animator->controller = controller;
    }

    Ref<GameObject> root, body, leg;
    Ref<EventLog> log;
    Ref<AnimatorController> controller;
    Ref<Animator> animator;
};

TEST_F(AnimatorTest, StartsInTheEntryStateAndTriggersTakeTheirTransitionsAtTheNextStep) {
    // A step of no length is enough to enter the entry state. Layer 1 has no entry state and stays
    // empty.
    animator->Step(0.0f);
    EXPECT_EQ(animator->CurrentState(0), "Idle");
    EXPECT_EQ(animator->CurrentState(1), "");
    animator->SetTrigger("Run");
    EXPECT_EQ(animator->CurrentState(0), "Idle");
    // The transition is taken before time advances, so the whole 0.25 s counts for Run.
    animator->Step(0.25f);
    EXPECT_EQ(animator->CurrentState(0), "Run");
    EXPECT_FLOAT_EQ(animator->StateTime(0), 0.25f);
    // By hash, as the game sets them.
    animator->SetTrigger(Animator::StringToHash("Death"));
    animator->Step(0.0f);
    EXPECT_EQ(animator->CurrentState(0), "Death");
}

TEST_F(AnimatorTest, ATriggerWithoutATransitionFromTheCurrentStateIsDropped) {
    // Idle has to be entered first, so that the trigger meets a current state that does not accept
    // it.
    animator->Step(0.0f);
    animator->SetTrigger("Jump"); // Jump is reached from Run only
    animator->Step(0.1f);
    EXPECT_EQ(animator->CurrentState(0), "Idle");
    animator->SetTrigger("Run");
    animator->Step(0.1f);
    EXPECT_EQ(animator->CurrentState(0), "Run"); // the dropped Jump did not wait for Run
}

TEST_F(AnimatorTest, ClipChannelsKeyTheChildrensLocalValuesAndLoop) {
    animator->Play("Run");
    struct Row {
        float step;
        float z;
    };
    // z is 4 * time: 1 at 0.25 s and 2 at 0.5 s. At exactly 1 s the loop has already wrapped, so z
    // is 0 and not 4, and 1.25 s reads like 0.25 s.
    const Row rows[] = {{0.25f, 1.0f}, {0.25f, 2.0f}, {0.5f, 0.0f}, {0.25f, 1.0f}};
    for (const auto& r : rows) {
        animator->Step(r.step);
        EXPECT_NEAR(body->transform().localPosition().z, r.z, 1e-5f) << animator->StateTime(0);
    }
    // A rotation channel in Euler degrees, a grandchild by its path.
    animator->Play("Death");
    animator->Step(0.5f);
    EXPECT_NEAR(QuaternionMath::EulerAngles(body->transform().localRotation()).x, 45.0f, 1e-3f);
    // Play needs no transition: Jump starts from Death here, although its trigger works only from
    // Run. Half of its 0.5 s gives half of the lift, 1.
    animator->Play("Jump");
    animator->Step(0.25f);
    EXPECT_NEAR(leg->transform().localPosition().y, 1.0f, 1e-5f);
    EXPECT_NEAR(leg->transform().localPosition().x, 1.0f, 1e-6f); // unkeyed axes keep the rest pose
}

TEST_F(AnimatorTest, AClipWithoutANextStateHoldsItsLastFrameAndOneWithANextGoesOn) {
    animator->Play("Run");
    animator->SetTrigger("Jump");
    animator->Step(0.0f);
    // 0.75 s overshoots the 0.5 s clip, so state time stops at 0.5 and the leg stays at its full
    // height of 2.
    animator->Step(0.75f);
    EXPECT_EQ(animator->CurrentState(0), "Jump");
    EXPECT_FLOAT_EQ(animator->StateTime(0), 0.5f);
    EXPECT_NEAR(leg->transform().localPosition().y, 2.0f, 1e-5f);
    // Channels of the state left behind go back to the rest pose.
    EXPECT_NEAR(body->transform().localPosition().z, 0.0f, 1e-6f);
    animator->Play("Hop");
    // Reaching the end exactly is enough: the step that completes Hop's 1 s already ends in Idle.
    animator->Step(1.0f);
    EXPECT_EQ(animator->CurrentState(0), "Idle");
}

TEST_F(AnimatorTest, AnEventIsCalledOnceWhenItsClipTimeIsPassed) {
    animator->Play("Run");
    animator->SetTrigger("Jump");
    animator->Step(0.0f);
    // Eighths and quarters add up exactly in binary, so the next step lands on the event's 0.25 s
    // without rounding.
    animator->Step(0.125f);
    EXPECT_TRUE(log->calls.empty());
    animator->Step(0.125f); // reaches 0.25 exactly
    EXPECT_EQ(log->calls, std::vector<std::string>{"Jump"});
    animator->Step(0.2f);
    // Runs past the clip's end. Jump does not loop, so the event is not passed a second time.
    animator->Step(1.0f);
    EXPECT_EQ(log->calls.size(), 1u);
    // Tests and tools fire one by name, as the clip would.
    animator->FireEvent("Jump");
    EXPECT_EQ(log->calls.size(), 2u);
}

TEST_F(AnimatorTest, TheAdditiveLayerAddsItsChangeTimesItsWeight) {
    struct Case {
        float weight;
        float y;
    };
    // After 0.25 s Hit has raised the body by 1, half of its 2, and the weight scales that: at 0.5
    // the body stands at 0.5.
    const Case cases[] = {{1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}};
    for (const auto& c : cases) {
        animator->Play("Idle");
        animator->SetLayerWeight(1, c.weight);
        animator->SetTrigger("Hit");
        // Starts Hit without using time, so the next step puts it at exactly 0.25 s.
        animator->Step(0.0f);
        animator->Step(0.25f);
        EXPECT_EQ(animator->CurrentState(1), "Hit");
        EXPECT_NEAR(body->transform().localPosition().y, c.y, 1e-5f) << c.weight;
        // The base layer still plays under it.
        EXPECT_EQ(animator->CurrentState(0), "Idle");
        // At its end the layer empties and adds nothing; the pose does not creep.
        animator->Step(0.5f);
        // One more step with the layer empty. Had Hit's change been added onto the previous pose
        // instead of the base pose, the body would still be raised here.
        animator->Step(0.1f);
        EXPECT_EQ(animator->CurrentState(1), "");
        EXPECT_NEAR(body->transform().localPosition().y, 0.0f, 1e-6f) << c.weight;
    }
    // Layer 0 was never given a weight and reads 1; setting layer 1's weight leaves it alone.
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1.0f);
}

TEST_F(AnimatorTest, RootChannelsMoveTheObjectOnlyWithRootMotion) {
    for (const bool rootMotion : {false, true}) {
        // The root is shared by both rounds, so it is put back to zero before each.
        root->transform().setLocalPosition({0, 0, 0});
        animator->applyRootMotion = rootMotion;
        animator->Play("Hop");
        animator->Step(0.5f);
        // Each half step moves the root by 1.5. This one also ends Hop and goes on to Idle, and
        // its share must still be added to reach 3.
        animator->Step(0.5f);
        EXPECT_NEAR(root->transform().localPosition().z, rootMotion ? 3.0f : 0.0f, 1e-5f) << rootMotion;
    }
}

TEST_F(AnimatorTest, FootGoalsPullTheFootTowardsTheGoalByTheirWeight) {
    animator->leftFoot = RefTo(leg->transform());
    // Comes after leftFoot is set, so that binding takes the foot in.
    animator->Rebind();
    // The goal's position is given anew in the callback, while its weight is set outside and holds
    // until changed.
    animator->OnAnimatorIK.Add([this](int aLayer) {
        EXPECT_EQ(aLayer, 0);
        animator->SetIKPosition(AvatarIKGoal::LeftFoot, {1, -4, 0});
    });
    struct Case {
        float weight;
        float y;
    };
    // The foot rests at y 0 and the goal is at -4, so a weight of 0.25 gives -1. The order
    // matters: 0.25 comes right after 1, and starting from the foot placed at -4 would leave it at
    // -4.
    for (const auto& c : {Case{0.0f, 0.0f}, Case{0.5f, -2.0f}, Case{1.0f, -4.0f}, Case{0.25f, -1.0f}}) {
        animator->SetIKPositionWeight(AvatarIKGoal::LeftFoot, c.weight);
        animator->Step(0.1f);
        // From the animated pose each step, never from last step's placed foot.
        EXPECT_NEAR(leg->transform().position().y, c.y, 1e-5f) << c.weight;
    }
}

TEST_F(AnimatorTest, AChannelNamingAMissingObjectIsLoggedAndSkipped) {
    // states[1] is Run. The channel is added before the first step, so it is there when the
    // animator looks up its objects.
    controller->states[1].clip->channels.push_back(Line("Tail", AnimationProperty::Position, 'x', 0, 1, 1));
    animator->Play("Run");
    animator->Step(0.5f);
    // The valid channel of the same clip still plays: 4 * 0.5 s is 2.
    EXPECT_NEAR(body->transform().localPosition().z, 2.0f, 1e-5f);
    ASSERT_EQ(Messages(LogType::Warning).size(), 1u);
    EXPECT_NE(Messages(LogType::Warning)[0].find("\"Tail\""), std::string::npos);
}

} // namespace
