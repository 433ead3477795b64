/*
 * Turns controller data into posed transforms by first resolving names to indices and then working
 * on flat arrays. EnsureBound fills _bindings, _states and _transitions, with one binding per
 * transform and property, and the stepping methods refer to these by index. Step lets queued
 * triggers choose states, has Advance move each layer's clock and fire events, then has WritePose
 * rebuild the bound transforms from rest before ApplyGoals shifts the feet. The arrays mirror the
 * controller as it was at bind time, so a changed controller or tree takes effect through Rebind.
 */
#include "Platform/Animation/Animator.h"

#include "Platform/Core/Time.h"
#include "Platform/Log/Debug.h"
#include "Platform/Math/Mathf.h"
#include "Platform/Math/QuaternionMath.h"
#include "Platform/Scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

// A scale channel on the animated object itself is not motion: it gets a normal binding and is
// written with the pose. Position and rotation channels there are marked kRootMotion at bind time,
// and WritePose skips them.
bool IsMotion(const AnimationChannel& aChannel) {
    return aChannel.path.empty() && aChannel.property != AnimationProperty::Scale;
}

} // namespace

int Animator::StringToHash(std::string_view aName) {
    std::uint32_t h = 2166136261u;
    for (const char c : aName) {
        // The cast keeps bytes above 127 from being sign-extended, which would flip the upper 24
        // bits as well and change the hash on platforms where char is signed.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    // Hashes with the top bit set come out negative, so "a" gives -468965076; callers should
    // compare ids only for equality.
    return static_cast<int>(h);
}

void Animator::SetTrigger(int aHash) {
    // Reserves once; Step empties the list with clear(), which keeps the capacity, so later
    // triggers reuse the storage.
    if (_pendingTriggers.capacity() == 0) _pendingTriggers.reserve(8);
    _pendingTriggers.push_back(aHash);
}

void Animator::ResetTrigger(int aHash) {
    // Removes every queued copy, since SetTrigger may have queued the same hash more than once.
    std::erase(_pendingTriggers, aHash);
}

void Animator::Play(std::string_view aStateName) {
    // Binding must come first: it resets the layers and enters the entry state, so a later bind
    // would undo the state entered here.
    EnsureBound();
    const int state = FindState(aStateName);
    if (state < 0) {
        Debug::LogWarning("Animator: no state \"" + std::string(aStateName) + "\" to play", this);
        return;
    }
    Enter(_states[static_cast<std::size_t>(state)].layer, state);
}

void Animator::SetLayerWeight(int aLayer, float aWeight) {
    if (aLayer < 0 || aLayer >= kLayerCount) {
        // Only the first bad layer index is logged, so a caller repeating it each frame does not
        // flood the log.
        if (!_warnedLayer) Debug::LogWarning("Animator: there is no layer " + std::to_string(aLayer), this);
        _warnedLayer = true;
        return;
    }
    // The base layer always counts fully.
    if (aLayer == 0) return;
    _layers[static_cast<std::size_t>(aLayer)].weight = Mathf::Clamp01(aWeight);
}

float Animator::GetLayerWeight(int aLayer) const {
    if (aLayer <= 0 || aLayer >= kLayerCount) return aLayer == 0 ? 1.0f : 0.0f;
    return _layers[static_cast<std::size_t>(aLayer)].weight;
}

void Animator::SetIKPositionWeight(AvatarIKGoal aGoal, float aWeight) {
    _goals[Index(aGoal)].weight = Mathf::Clamp01(aWeight);
}

void Animator::SetIKPosition(AvatarIKGoal aGoal, const Vector3& aPosition) { _goals[Index(aGoal)].position = aPosition; }

std::string_view Animator::CurrentState(int aLayer) const {
    if (aLayer < 0 || aLayer >= kLayerCount || !controller) return {};
    const int state = _layers[static_cast<std::size_t>(aLayer)].state;
    // The layer's index dates from the last bind, so it is checked against the present controller,
    // which may have fewer states. The returned view points into that controller's name string and
    // lasts no longer than it.
    if (state < 0 || static_cast<std::size_t>(state) >= controller->states.size()) return {};
    return controller->states[static_cast<std::size_t>(state)].name;
}

float Animator::StateTime(int aLayer) const {
    if (aLayer < 0 || aLayer >= kLayerCount) return 0.0f;
    return _layers[static_cast<std::size_t>(aLayer)].time;
}

void Animator::Update() { Step(Time::deltaTime()); }

void Animator::Rebind() {
    _bound = false;
    EnsureBound();
}

// Finds or creates the one binding for a transform and property, so channels of different states
// that move the same thing share a rest value and a result. It returns an index because _bindings
// may reallocate while binding is still adding to it.
int Animator::BindingFor(const Ref<Transform>& aTarget, AnimationProperty aProperty) {
    for (std::size_t i = 0; i < _bindings.size(); ++i)
        if (_bindings[i].target == aTarget && _bindings[i].property == aProperty) return static_cast<int>(i);
    Binding b;
    b.target = aTarget;
    b.property = aProperty;
    switch (aProperty) {
    case AnimationProperty::Position: b.rest = aTarget->localPosition(); break;
    case AnimationProperty::Rotation:
        // Rotation keeps its rest twice: the quaternion restores the pose exactly, and the Euler
        // angles fill in axes that have no keys.
        b.restRotation = aTarget->localRotation();
        b.rest = QuaternionMath::EulerAngles(b.restRotation);
        break;
    case AnimationProperty::Scale: b.rest = aTarget->localScale(); break;
    }
    _bindings.push_back(b);
    return static_cast<int>(_bindings.size() - 1);
}

int Animator::FindState(std::string_view aName) const {
    if (!controller) return -1;
    for (std::size_t i = 0; i < controller->states.size(); ++i)
        if (controller->states[i].name == aName) return static_cast<int>(i);
    return -1;
}

void Animator::EnsureBound() {
    if (_bound) return;
    // Set even when there is no controller, so a controller assigned afterwards is picked up by
    // Rebind and not by the next step.
    _bound = true;
    // Give the previous rest pose back before taking it again.
    for (const auto& b : _bindings) {
        if (!b.target) continue;
        if (b.property == AnimationProperty::Position) b.target->setLocalPosition(b.rest);
        else if (b.property == AnimationProperty::Rotation) b.target->setLocalRotation(b.restRotation);
        else b.target->setLocalScale(b.rest);
    }
    _bindings.clear();
    _states.clear();
    _transitions.clear();
    _layers = {};
    if (!controller) return;

    Transform& self = transform();
    // The feet get position bindings even if no clip moves them. WritePose then puts them back
    // each step before ApplyGoals pulls them; without that, a weight of 0.5 would creep closer to
    // the goal every step.
    for (const Ref<Transform>& foot : {leftFoot, rightFoot})
        if (foot) BindingFor(foot, AnimationProperty::Position);

    const auto& states = controller->states;
    _states.resize(states.size());
    for (std::size_t i = 0; i < states.size(); ++i) {
        const AnimatorState& s = states[i];
        StateData& d = _states[i];
        d.layer = std::clamp(s.layer, 0, kLayerCount - 1);
        if (d.layer != s.layer)
            Debug::LogWarning("Animator: state \"" + s.name + "\" names layer " + std::to_string(s.layer) +
                                  "; it plays on layer " + std::to_string(d.layer),
                              this);
        d.nameHash = StringToHash(s.name);
        d.speed = s.speed;
        d.clip = s.clip ? s.clip.Get() : nullptr;
        if (!d.clip) continue;
        // channelBindings must stay parallel to the clip's channels, since the pose and root
        // motion code use one index for both. That is why skipped channels push a negative marker
        // too.
        for (const AnimationChannel& c : d.clip->channels) {
            if (IsMotion(c)) {
                d.channelBindings.push_back(kRootMotion);
                continue;
            }
            Transform* target = c.path.empty() ? &self : self.Find(c.path);
            if (!target) {
                Debug::LogWarning("Animator: clip channel \"" + c.path + "\" finds no object below `" +
                                      gameObject().name() + "`; it is not played",
                                  this);
                d.channelBindings.push_back(-1);
                continue;
            }
            d.channelBindings.push_back(BindingFor(RefTo(*target), c.property));
        }
    }
    // A name that matches no state leaves next at -1, which Advance treats like an empty next.
    for (std::size_t i = 0; i < states.size(); ++i)
        if (!states[i].next.empty()) _states[i].next = FindState(states[i].next);
    for (const AnimatorTransition& t : controller->transitions) {
        TransitionData d;
        d.triggerHash = StringToHash(t.trigger);
        d.layer = std::clamp(t.layer, 0, kLayerCount - 1);
        d.from = t.from.empty() ? -1 : FindState(t.from);
        d.to = FindState(t.to);
        // In d.from, -1 means any state but is also FindState's result for an unknown name.
        // Checking t.from tells the two apart, so a misspelt source state drops the transition and
        // does not make it match everywhere.
        if (d.to < 0 || (!t.from.empty() && d.from < 0)) {
            Debug::LogWarning("Animator: transition on \"" + t.trigger + "\" names a state the controller lacks", this);
            continue;
        }
        _transitions.push_back(d);
    }
    const int entry = FindState(controller->entryState);
    if (entry >= 0) Enter(_states[static_cast<std::size_t>(entry)].layer, entry);
}

void Animator::Enter(int aLayer, int aState) {
    LayerState& l = _layers[static_cast<std::size_t>(aLayer)];
    l.state = aState;
    l.time = 0.0f;
    // Makes the first Advance include events at time 0, which the range test would otherwise leave
    // out.
    l.fromStart = true;
}

// Fires the events after aFrom up to and including aTo, in the order the clip lists them. Leaving
// out the start keeps an event from firing twice: one at 0.5 fires in the step from 0.2 to 0.5 and
// not in the next, from 0.5 to 0.8.
void Animator::FireEvents(const AnimationClip& aClip, float aFrom, float aTo, bool aIncludeFrom) {
    for (const AnimationEvent& e : aClip.events) {
        const bool after = aIncludeFrom ? e.time >= aFrom : e.time > aFrom;
        if (after && e.time <= aTo) FireEvent(e.functionName);
    }
}

void Animator::FireEvent(std::string_view aFunctionName) {
    _receivers.clear();
    gameObject().GetComponents<IAnimationEventReceiver>(_receivers);
    for (const auto& r : _receivers)
        if (r) r->OnAnimationEvent(aFunctionName);
    // Drops the references between events while keeping the vector's storage for the next one.
    _receivers.clear();
}

void Animator::ApplyRootMotion(float aPrevious, float aNow, bool aWrapped) {
    const LayerState& l = _layers[0];
    if (l.state < 0 || !applyRootMotion) return;
    const StateData& s = _states[static_cast<std::size_t>(l.state)];
    if (!s.clip) return;
    Transform& self = transform();
    const float end = s.clip->Duration();
    for (std::size_t i = 0; i < s.channelBindings.size(); ++i) {
        if (s.channelBindings[i] != kRootMotion) continue;
        const AnimationChannel& c = s.clip->channels[i];
        // With a rest of zero, an axis without keys samples as 0 at both times and so adds no
        // movement.
        const Vector3 zero(0.0f);
        Vector3 delta = c.Sample(aNow, zero) - c.Sample(aPrevious, zero);
        // After a wrap the movement is the rest of the old pass plus the start of the new one. If
        // z runs evenly from 0 to 4 over 2 seconds, going from 1.5 to 0.5 gives (4 - 3) + (1 - 0)
        // = 2, where the plain difference would give -2 and jerk the object back.
        if (aWrapped) delta = (c.Sample(end, zero) - c.Sample(aPrevious, zero)) + (c.Sample(aNow, zero) - c.Sample(0.0f, zero));
        if (c.property == AnimationProperty::Position) {
            // The change is turned by the object's present rotation, so a clip's forward movement
            // follows the way the object faces.
            self.setLocalPosition(self.localPosition() + self.localRotation() * delta);
        } else {
            self.setLocalRotation(self.localRotation() * QuaternionMath::Euler(delta));
        }
    }
}

void Animator::Advance(int aLayer, float aDelta) {
    LayerState& l = _layers[static_cast<std::size_t>(aLayer)];
    if (l.state < 0) return;
    const StateData& s = _states[static_cast<std::size_t>(l.state)];
    if (!s.clip) return;
    const AnimationClip& clip = *s.clip;
    const float length = clip.Duration();
    const float previous = l.time;
    const bool fromStart = l.fromStart;
    l.fromStart = false;
    const float now = previous + aDelta * s.speed;

    if (clip.loop && length > 0.0f) {
        if (now < length) {
            FireEvents(clip, previous, now, fromStart);
            if (aLayer == 0) ApplyRootMotion(previous, now, false);
            l.time = now;
            return;
        }
        // Wraps (at most one full pass is played per step; a longer step skips passes).
        FireEvents(clip, previous, length, fromStart);
        // With length 2, previous 1.8 and now 2.3, wrapped is 0.3: events after 1.8 up to 2 fire
        // first, then those from 0 to 0.3. The second call includes 0 because a new pass begins
        // there.
        const float wrapped = std::fmod(now, length);
        FireEvents(clip, 0.0f, wrapped, true);
        if (aLayer == 0) ApplyRootMotion(previous, wrapped, true);
        l.time = wrapped;
        return;
    }

    // The clock stops at the clip's end. A held state therefore starts its next step at the end,
    // where the range of events is empty and the root motion is zero.
    const float clamped = std::min(now, length);
    FireEvents(clip, previous, clamped, fromStart);
    if (aLayer == 0) ApplyRootMotion(previous, clamped, false);
    l.time = clamped;
    if (now < length) return;
    if (s.next >= 0) {
        // Time left over past the end is dropped; the next state starts at 0 and its events wait
        // for its first Advance.
        Enter(_states[static_cast<std::size_t>(s.next)].layer, s.next);
    } else if (aLayer != 0) {
        // The additive layer is left empty, adding nothing.
        l.state = -1;
        l.time = 0.0f;
    }
}

void Animator::WritePose() {
    // Starting from rest each step keeps additive changes from piling up and returns transforms
    // the current clip does not touch to their rest pose.
    for (auto& b : _bindings) {
        b.value = b.rest;
        b.rotation = b.restRotation;
    }
    // The base layer writes its clip's values.
    if (const int state = _layers[0].state; state >= 0) {
        const StateData& s = _states[static_cast<std::size_t>(state)];
        if (s.clip) {
            for (std::size_t i = 0; i < s.channelBindings.size(); ++i) {
                const int bi = s.channelBindings[i];
                if (bi < 0) continue;
                Binding& b = _bindings[static_cast<std::size_t>(bi)];
                const Vector3 v = s.clip->channels[i].Sample(_layers[0].time, b.rest);
                if (b.property == AnimationProperty::Rotation) b.rotation = QuaternionMath::Euler(v);
                else b.value = v;
            }
        }
    }
    // The additive layer adds its change from its first frame, times the weight.
    const LayerState& add = _layers[1];
    if (add.state >= 0 && add.weight > 0.0f) {
        const StateData& s = _states[static_cast<std::size_t>(add.state)];
        if (s.clip) {
            for (std::size_t i = 0; i < s.channelBindings.size(); ++i) {
                const int bi = s.channelBindings[i];
                if (bi < 0) continue;
                Binding& b = _bindings[static_cast<std::size_t>(bi)];
                const AnimationChannel& c = s.clip->channels[i];
                // Both samples fall back to the same rest value on an axis without keys, so such
                // axes cancel out and add nothing.
                const Vector3 first = c.Sample(0.0f, b.rest);
                const Vector3 now = c.Sample(add.time, b.rest);
                if (b.property == AnimationProperty::Rotation) {
                    const Quaternion change =
                        QuaternionMath::Inverse(QuaternionMath::Euler(first)) * QuaternionMath::Euler(now);
                    // Slerp from identity scales the turn itself: a change of 30 degrees at weight
                    // 0.5 adds 15 degrees after the base rotation.
                    b.rotation = b.rotation * QuaternionMath::Slerp(QuaternionMath::Identity(), change, add.weight);
                } else {
                    b.value += (now - first) * add.weight;
                }
            }
        }
    }
    // Transforms are written only now, once both layers have been combined, and each binding sets
    // just its own property.
    for (const auto& b : _bindings) {
        if (!b.target) continue;
        switch (b.property) {
        case AnimationProperty::Position: b.target->setLocalPosition(b.value); break;
        case AnimationProperty::Rotation: b.target->setLocalRotation(b.rotation); break;
        case AnimationProperty::Scale: b.target->setLocalScale(b.value); break;
        }
    }
}

void Animator::ApplyGoals() {
    // The order must match the values of AvatarIKGoal, because _goals is indexed by them.
    const Ref<Transform> feet[2] = {leftFoot, rightFoot};
    for (std::size_t i = 0; i < 2; ++i) {
        const Goal& g = _goals[i];
        if (g.weight <= 0.0f || !feet[i]) continue;
        Transform& foot = *feet[i];
        const Vector3 from = foot.position();
        // Moves the foot by the weighted part of its distance: from height 0 to a goal at 0.4, a
        // weight of 0.5 gives 0.2.
        foot.setPosition(from + (g.position - from) * g.weight);
    }
}

void Animator::Step(float aDeltaTime) {
    EnsureBound();
    if (!controller) return;
    // Triggers take their transitions in the order they were set.
    for (const int hash : _pendingTriggers) {
        // The first matching transition in the controller's order wins. Enter changes the layer at
        // once, so a second trigger in the same step is tested against the state the first one led
        // to.
        for (const TransitionData& t : _transitions) {
            if (t.triggerHash != hash) continue;
            if (t.from >= 0 && _layers[static_cast<std::size_t>(t.layer)].state != t.from) continue;
            Enter(t.layer, t.to);
            break;
        }
    }
    // Cleared before the layers advance, so a trigger set by an event receiver stays queued for
    // the next step.
    _pendingTriggers.clear();

    const float delta = aDeltaTime * speed;
    for (int layer = 0; layer < kLayerCount; ++layer) Advance(layer, delta);
    // An event may have destroyed the animator (deferred destroys keep it whole until the frame
    // ends, so only an immediate one stops the step here).
    if (IsDestroyed()) return;
    WritePose();
    OnAnimatorIK(0);
    ApplyGoals();
}

} // namespace Platform
