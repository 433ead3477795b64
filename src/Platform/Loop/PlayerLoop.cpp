/*
 * Drives one frame: it advances time, runs as many fixed steps as the accumulated time covers,
 * then the update stages, and finally the deferred destroys. Between the stages RunHooks calls the
 * callbacks that other code registered for that phase. Hook lists, the fixed-step accumulator and
 * the last clock reading live in one LoopState fetched through the current Context. Hook lists may
 * be changed from inside a hook, so changes to a running phase are only recorded, and Settle
 * applies them once the phase is idle.
 */
#include "Platform/Loop/PlayerLoop.h"

#include "Platform/Core/Context.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Time.h"
#include "Platform/Log/Debug.h"
#include "Platform/Scene/BehaviourRegistry.h"
#include "Platform/Scene/Run.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string>
#include <vector>

namespace Platform {
namespace {
// Relies on EndOfFrame staying the last enumerator; a phase declared after it would index past the
// array.
constexpr std::size_t kPhaseCount = static_cast<std::size_t>(LoopPhase::EndOfFrame) + 1;

struct Hook {
    PlayerLoop::HookId id = 0;
    int order = 0;
    std::function<void()> fn;
    bool removed = false;
};

struct PhaseHooks {
    std::vector<Hook> hooks;
    std::vector<Hook> added; // added while this phase ran
    // A depth rather than a flag, since a hook may itself run a frame and enter the same phase
    // again.
    int running = 0;
    bool holes = false;
};

struct LoopState {
    std::array<PhaseHooks, kPhaseCount> phases;
    PlayerLoop::HookId nextId = 1;
    double fixedAccumulator = 0.0;
    double realtime = 0.0;
    int fixedStepsLastFrame = 0;
    int targetFrameRate = -1;
    const Clock* lastClock = nullptr;
    double lastClockTime = 0.0;
};

LoopState& S() { return Context::Current().Get<LoopState>(); }

void InsertSorted(std::vector<Hook>& aHooks, Hook aHook) {
    // The upper bound puts a new hook behind those of equal order: with orders 0, 0, 5, another 0
    // goes in at index 2.
    auto at = std::upper_bound(aHooks.begin(), aHooks.end(), aHook.order,
                               [](int aOrder, const Hook& h) { return aOrder < h.order; });
    aHooks.insert(at, std::move(aHook));
}

// Applies the recorded removals and additions, but only at depth 0, because erasing or inserting
// would move the hooks a pass is still walking. Additions are merged in the order they were made,
// which keeps equal orders in adding order. A hook added and removed during the same pass is
// dropped here without ever running.
void Settle(PhaseHooks& aPhase) {
    if (aPhase.running > 0) return;
    if (aPhase.holes) {
        std::erase_if(aPhase.hooks, [](const Hook& h) { return h.removed; });
        aPhase.holes = false;
    }
    if (!aPhase.added.empty()) {
        for (auto& h : aPhase.added) {
            if (!h.removed) InsertSorted(aPhase.hooks, std::move(h));
        }
        aPhase.added.clear();
    }
}

void RunHooks(LoopPhase aPhase) {
    auto& phase = S().phases[static_cast<std::size_t>(aPhase)];
    Settle(phase);
    if (phase.hooks.empty()) return;
    ++phase.running;
    const std::size_t count = phase.hooks.size();
    for (std::size_t i = 0; i < count; ++i) {
        // This reference stays valid through the call: while running is above 0, AddHook appends
        // to the other list and RemoveHook only sets a flag. A hook removed earlier in this pass
        // is skipped when its turn comes.
        Hook& hook = phase.hooks[i];
        if (hook.removed || !hook.fn) continue;
        try {
            hook.fn();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Exception in a player loop hook: ") + e.what());
        } catch (...) {
            Debug::LogError("Unknown exception in a player loop hook.");
        }
    }
    --phase.running;
    Settle(phase);
}
} // namespace

PlayerLoop::HookId PlayerLoop::AddHook(LoopPhase aPhase, std::function<void()> aHook, int aOrder) {
    auto& s = S();
    auto& phase = s.phases[static_cast<std::size_t>(aPhase)];
    Hook hook{s.nextId++, aOrder, std::move(aHook), false};
    const HookId id = hook.id;
    if (phase.running > 0)
        phase.added.push_back(std::move(hook));
    else
        InsertSorted(phase.hooks, std::move(hook));
    return id;
}

void PlayerLoop::RemoveHook(HookId aId) {
    for (auto& phase : S().phases) {
        for (auto& list : {&phase.hooks, &phase.added}) {
            for (auto& h : *list) {
                if (h.id == aId && !h.removed) {
                    h.removed = true;
                    phase.holes = true;
                    // When the phase is idle this erases the hook at once, leaving h and the list
                    // iterators invalid, hence the immediate return.
                    Settle(phase);
                    return;
                }
            }
        }
    }
}

void PlayerLoop::RunFrame(double aRealDelta) {
    auto& s = S();
    // A negative delta, such as from a manual clock set back, counts as 0, so realtime never runs
    // backwards.
    const double realDelta = std::max(0.0, aRealDelta);
    s.realtime += realDelta;
    Time::Internal::SetRealtime(s.realtime);
    Time::Internal::BeginFrame(realDelta);

    BehaviourRegistry::RunPendingStarts();

    // Fixed steps follow scaled game time (already capped by the maximum frame delta).
    s.fixedStepsLastFrame = 0;
    s.fixedAccumulator += Time::deltaTime();
    // Read once per frame, so a change made inside a step applies from the next frame. The loop
    // needs it above 0, or the accumulator would never shrink. With 0.05 accumulated and a step of
    // 0.02, two steps run and about 0.01 carries over.
    const double fixedDelta = Time::fixedDeltaTime();
    while (fixedDelta > 0.0 && s.fixedAccumulator >= fixedDelta) {
        s.fixedAccumulator -= fixedDelta;
        ++s.fixedStepsLastFrame;
        Time::Internal::SetInFixedStep(true);
        RunHooks(LoopPhase::BeforeFixedStep);
        BehaviourRegistry::RunFixedUpdate();
        RunHooks(LoopPhase::AfterFixedStep);
        Time::Internal::SetInFixedStep(false);
    }

    BehaviourRegistry::RunPendingStarts();
    RunHooks(LoopPhase::BeforeUpdate);
    BehaviourRegistry::RunUpdate();
    RunScheduler::StepAll();
    RunHooks(LoopPhase::AfterUpdate);
    BehaviourRegistry::RunLateUpdate();
    RunHooks(LoopPhase::AfterLateUpdate);

    Object::Internal::FlushPendingDestroys();
    RunHooks(LoopPhase::EndOfFrame);
    Object::Internal::FlushPendingDestroys();
}

void PlayerLoop::RunFrame(const Clock& aClock) {
    auto& s = S();
    const double now = aClock.Now();
    // Only the latest clock is remembered, by address. Calls with clocks A, B, A therefore give a
    // delta of 0 each time, including the return to A.
    const double delta = (s.lastClock == &aClock) ? now - s.lastClockTime : 0.0;
    s.lastClock = &aClock;
    s.lastClockTime = now;
    RunFrame(delta);
}

void PlayerLoop::RunFrames(int aCount, double aRealDelta) {
    for (int i = 0; i < aCount; ++i) RunFrame(aRealDelta);
}

int PlayerLoop::fixedStepsLastFrame() { return S().fixedStepsLastFrame; }
int PlayerLoop::targetFrameRate() { return S().targetFrameRate; }
void PlayerLoop::setTargetFrameRate(int aFramesPerSecond) { S().targetFrameRate = aFramesPerSecond; }

} // namespace Platform
