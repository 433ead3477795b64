// A playing animator, its triggers, state changes, additive layer, clip events and foot goals
// included, allocates nothing once bound. This program counts every operator new.
#include "Platform/Animation/AnimationClip.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Animation/AnimatorController.h"
#include "Platform/Animation/IAnimationEventReceiver.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/GameObject.h"
#include "Support/AllocationCounter.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Platform;

namespace {

// Counts the events and keeps no names, since storing them could itself allocate and spoil the
// measurement.
class StepCounter final : public Behaviour, public IAnimationEventReceiver {
public:
    void OnAnimationEvent(std::string_view) override { ++events; }
    int events = 0;
};

Ref<AnimationClip> Clip(const char* aPath, AnimationProperty aProperty, float aLength, bool aLoop) {
    auto clip = std::make_shared<AnimationClip>();
    AnimationChannel c;
    c.path = aPath;
    c.property = aProperty;
    c.x = AnimationCurve::Linear(0.0f, 0.0f, aLength, 1.0f);
    c.y = AnimationCurve::EaseInOut(0.0f, 1.0f, aLength, 2.0f);
    clip->channels.push_back(c);
    clip->length = aLength;
    clip->loop = aLoop;
    // Halfway through the clip, so one full pass reaches it once.
    clip->events.push_back({aLength / 2.0f, "Step"});
    return Ref<AnimationClip>(clip);
}

class AnimatorAllocationTest : public TestSupport::StaticsFixture {};

TEST_F(AnimatorAllocationTest, StepsAllocateNothingOnceBound) {
    const Ref<GameObject> root = GameObject::Create("Boss");
    // All three hang directly below Boss, so their bare names are complete channel paths.
    for (const char* name : {"Body", "Leg", "Foot"}) GameObject::Create(name)->transform().SetParent(&root->transform(), false);
    const auto counter = root->AddComponent<StepCounter>();
    auto controller = std::make_shared<AnimatorController>();
    // At 1/64 s a step, Idle lasts 32 steps, Run 16 and Hit 8. The clips key a position, a
    // rotation and a scale, so each kind of channel is written while allocations are counted.
    controller->states = {{"Idle", 0, Clip("Body", AnimationProperty::Position, 0.5f, true), 1.0f, ""},
                          {"Run", 0, Clip("Leg", AnimationProperty::Rotation, 0.25f, true), 1.0f, ""},
                          {"Hit", 1, Clip("Body", AnimationProperty::Scale, 0.125f, false), 1.0f, ""}};
    controller->transitions = {{"Idle", 0, "", "Idle"}, {"Run", 0, "", "Run"}, {"Hit", 1, "", "Hit"}};
    controller->entryState = "Idle";
    const auto animator = root->AddComponent<Animator>();
    animator->controller = Ref<AnimatorController>(controller);
    animator->leftFoot = RefTo(root->transform().Find("Foot")->gameObject().transform());
    // The handler refers to the local animator, which lives until the end of the test and so
    // outlasts every step.
    animator->OnAnimatorIK.Add([&animator](int) { animator->SetIKPosition(AvatarIKGoal::LeftFoot, {0, 0, 1}); });
    animator->SetIKPositionWeight(AvatarIKGoal::LeftFoot, 0.5f);
    animator->SetLayerWeight(1, 1.0f);
    const auto play = [&](int aSteps) {
        for (int i = 0; i < aSteps; ++i) {
            // Run and Idle take turns every 8 steps. Run's event at 0.125 s falls on its eighth
            // step, just before Idle takes over, so events do occur while counting.
            if (i % 8 == 0) animator->SetTrigger(i % 16 == 0 ? "Run" : "Idle");
            if (i % 5 == 0) animator->SetTrigger("Hit");
            animator->Step(1.0f / 64.0f);
        }
    };
    // Without this warm-up, the one-time allocations of binding would be counted below. 64 is a
    // multiple of 16, so the measured run continues the same Run and Idle pattern.
    play(64); // binds and reaches the lists' sizes
    // Taken after the warm-up, so the last check proves that events were called during the
    // measured steps; an idle animator would pass the allocation check for nothing.
    const int events = counter->events;
    EXPECT_EQ(TestSupport::AllocationCounter::During([&] { play(256); }), 0);
    EXPECT_GT(counter->events, events) << "the events were called meanwhile";
}

} // namespace
