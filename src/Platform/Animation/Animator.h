#pragma once
// Animator: plays an AnimatorController's clips on the transforms below its object.
//
// Each step (Update, with the frame's scaled time; Step for a given time):
//   1. the triggers set since the last step take their transitions, in the order they were set
//      (a trigger with no transition from the layer's current state is dropped);
//   2. each layer's clip time advances; the events passed on the way are handed to the
//      object's IAnimationEventReceiver components (IAnimationEventReceiver.h);
//   3. every animated transform is written from its rest pose (taken when the animator first
//      binds), the base layer's clip over it, and the additive layer's change times its weight;
//   4. OnAnimatorIK is raised, then each foot goal with a weight above 0 pulls its foot object
//      towards the goal's position (foot placement: visual only, no physics reads it).
//
// Channels of the animated object itself (path "") are motion: with applyRootMotion their change
// from the last step moves the object (in its local space), without it they are ignored and the
// clip plays in place. The animator is headless: nothing of it needs a renderer.
//
// A step allocates nothing once bound: the bindings, the pose and the trigger list keep their
// storage. A game component may derive from it to answer the game's own trigger interface.
#include "Platform/Animation/AnimatorController.h"
#include "Platform/Animation/IAnimationEventReceiver.h"
#include "Platform/Core/Ref.h"
#include "Platform/Events/Event.h"
#include "Platform/Math/Vector.h"
#include "Platform/Scene/Behaviour.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Serialization/Field.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace Platform {

enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1 };

class Animator : public Behaviour {
public:
    static constexpr int kLayerCount = 2;

    Ref<AnimatorController> controller;
    bool applyRootMotion = false;
    float speed = 1.0f;
    // The objects the foot goals move.
    Ref<Transform> leftFoot;
    Ref<Transform> rightFoot;

    static constexpr auto kFields = std::tuple{
        Field{"controller", &Animator::controller},
        Field{"applyRootMotion", &Animator::applyRootMotion},
        Field{"speed", &Animator::speed},
        Field{"leftFoot", &Animator::leftFoot},
        Field{"rightFoot", &Animator::rightFoot},
    };

    // Raised in each step after the pose is written and before the foot goals apply, with the
    // layer index (0): the place to set the goals.
    Event<int> OnAnimatorIK;

    // The id of a trigger or state name (32-bit FNV-1a), as SetTrigger takes it.
    static int StringToHash(std::string_view aName);

    void SetTrigger(int aHash);
    void SetTrigger(std::string_view aName) { SetTrigger(StringToHash(aName)); }
    void ResetTrigger(int aHash);

    // Plays the named state of its layer from its start, at once (no trigger needed).
    void Play(std::string_view aStateName);

    // Layer 0 always counts fully; the weight of layer 1 scales its additive change (0..1).
    void SetLayerWeight(int aLayer, float aWeight);
    float GetLayerWeight(int aLayer) const;

    void SetIKPositionWeight(AvatarIKGoal aGoal, float aWeight);
    void SetIKPosition(AvatarIKGoal aGoal, const Vector3& aPosition);
    float GetIKPositionWeight(AvatarIKGoal aGoal) const { return _goals[Index(aGoal)].weight; }
    Vector3 GetIKPosition(AvatarIKGoal aGoal) const { return _goals[Index(aGoal)].position; }

    // One step of aDeltaTime seconds (times `speed`).
    void Step(float aDeltaTime);
    // Hands aFunctionName to the object's receivers, as a clip event at its time would.
    void FireEvent(std::string_view aFunctionName);
    // Takes the rest pose again and looks the channels' objects up anew (after the controller
    // or the tree has changed); the layers restart (layer 0 at its entry state).
    void Rebind();

    // The state a layer plays; empty when none.
    std::string_view CurrentState(int aLayer) const;
    float StateTime(int aLayer) const;

    void Update() override;

private:
    struct Binding {
        Ref<Transform> target;
        AnimationProperty property = AnimationProperty::Position;
        Vector3 rest{0.0f};
        Quaternion restRotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vector3 value{0.0f};
        Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    struct StateData {
        int layer = 0;
        int nameHash = 0;
        int next = -1;
        float speed = 1.0f;
        const AnimationClip* clip = nullptr;
        // Per channel of the clip: the binding it writes, -1 unbound, -2 root motion.
        std::vector<int> channelBindings;
    };
    struct TransitionData {
        int triggerHash = 0;
        int layer = 0;
        int from = -1; // -1: any state
        int to = -1;
    };
    struct LayerState {
        int state = -1;
        float time = 0.0f;
        bool fromStart = true;
        float weight = 1.0f;
    };
    struct Goal {
        Vector3 position{0.0f};
        float weight = 0.0f;
    };
    static constexpr int kRootMotion = -2;

    static std::size_t Index(AvatarIKGoal aGoal) { return static_cast<std::size_t>(aGoal); }
    void EnsureBound();
    int BindingFor(const Ref<Transform>& aTarget, AnimationProperty aProperty);
    int FindState(std::string_view aName) const;
    void Enter(int aLayer, int aState);
    void Advance(int aLayer, float aDelta);
    void FireEvents(const AnimationClip& aClip, float aFrom, float aTo, bool aIncludeFrom);
    void WritePose();
    void ApplyRootMotion(float aPrevious, float aNow, bool aWrapped);
    void ApplyGoals();

    bool _bound = false;
    std::vector<Binding> _bindings;
    std::vector<StateData> _states;
    std::vector<TransitionData> _transitions;
    std::array<LayerState, kLayerCount> _layers{};
    std::array<Goal, 2> _goals{};
    std::vector<int> _pendingTriggers;
    std::vector<Ref<IAnimationEventReceiver>> _receivers;
    bool _warnedLayer = false;
};

} // namespace Platform
