#include "Platform/Tween/Tweens.h"

#include "Platform/Core/Context.h"
#include "Platform/Core/Time.h"
#include "Platform/Log/Debug.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Tween/TweenCore.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace Platform {
namespace {
using CorePtr = std::shared_ptr<TweenDetail::TweenCore>;

struct TweenState {
    std::vector<CorePtr> running; // top-level tweens in creation order
    std::vector<CorePtr> added;   // made while `running` is being walked
    int walking = 0;
    bool hooked = false;
    // Bumped by every Tweens::Reset. The loop hook of an earlier generation does nothing (the
    // reset may run from inside that very hook, so it leaves the hook in place and the new state
    // adds its own).
    std::uint64_t generation = 0;

    TweenState() = default;
    TweenState(const TweenState&) = delete;
    TweenState& operator=(const TweenState&) = delete;
    TweenState(TweenState&&) = default;
    TweenState& operator=(TweenState&&) = default;
    // Kills what is left without callbacks, and drops the callbacks, whose captures may hold
    // the tweens' own handles.
    ~TweenState() {
        for (const auto& list : {&running, &added})
            for (const auto& core : *list)
                if (core) core->Kill();
        for (const auto& list : {&running, &added})
            for (const auto& core : *list)
                if (core && !core->nested) core->ReleaseCallbacks();
    }
};

TweenState& S() { return Context::Current().Get<TweenState>(); }

void EnsureHook(TweenState& aS) {
    if (aS.hooked) return;
    aS.hooked = true;
    PlayerLoop::AddHook(LoopPhase::AfterUpdate, [generation = aS.generation] {
        if (S().generation == generation) Tweens::Update(Time::deltaTime(), Time::unscaledDeltaTime());
    });
}

bool Gone(const CorePtr& aCore) { return aCore->killed || aCore->nested; }

// Drops ended and nested tweens and appends the ones made meanwhile, once no walk is under way.
void Settle(TweenState& aS) {
    if (aS.walking > 0) return;
    std::erase_if(aS.running, [](const CorePtr& aCore) {
        if (!Gone(aCore)) return false;
        // A tween placed in a sequence lives on inside it; the sequence releases it.
        if (!aCore->nested) aCore->ReleaseCallbacks();
        return true;
    });
    if (!aS.added.empty()) {
        for (auto& core : aS.added) {
            if (!Gone(core))
                aS.running.push_back(std::move(core));
            else if (!core->nested)
                core->ReleaseCallbacks();
        }
        aS.added.clear();
    }
}

struct WalkScope {
    TweenState& s;
    explicit WalkScope(TweenState& aState) : s(aState) { ++s.walking; }
    ~WalkScope() {
        --s.walking;
        Settle(s);
    }
};

void Guarded(TweenDetail::TweenCore& aCore, void (*aStep)(TweenDetail::TweenCore&, double), double aDelta) {
    try {
        aStep(aCore, aDelta);
    } catch (const std::exception& e) {
        // A failing getter or setter ends its own tween only.
        Debug::LogError(std::string("Exception in a tween update: ") + e.what());
        aCore.Kill();
    } catch (...) {
        Debug::LogError("Unknown exception in a tween update.");
        aCore.Kill();
    }
}
} // namespace

Tween Tweens::Internal::Register(std::shared_ptr<TweenDetail::TweenCore> aCore) {
    auto& s = S();
    EnsureHook(s);
    Tween handle(aCore);
    if (s.walking > 0)
        s.added.push_back(std::move(aCore));
    else
        s.running.push_back(std::move(aCore));
    return handle;
}

Tween Tweens::DelayedCall(float aDelay, std::function<void()> aCallback, bool aIgnoreTimeScale) {
    auto core = std::make_shared<TweenDetail::CallbackCore>(std::move(aCallback));
    core->delay = aDelay > 0.0f ? aDelay : 0.0f;
    core->ignoreTimeScale = aIgnoreTimeScale;
    return Internal::Register(std::move(core));
}

void Tweens::Update(float aScaledDelta, float aUnscaledDelta) {
    auto& s = S();
    WalkScope walk(s);
    const std::size_t count = s.running.size();
    for (std::size_t i = 0; i < count && i < s.running.size(); ++i) {
        // Held by value: a callback may kill everything, even reset the manager.
        const CorePtr core = s.running[i];
        if (Gone(core) || core->paused) continue;
        const double delta = core->ignoreTimeScale ? aUnscaledDelta : aScaledDelta;
        Guarded(*core, [](TweenDetail::TweenCore& c, double d) { c.Advance(d); }, delta);
        if (core->completed && !core->killed) core->End(); // auto-kill once complete
    }
}

void Tweens::KillAll(bool aComplete) {
    auto& s = S();
    WalkScope walk(s);
    const std::size_t count = s.running.size();
    for (std::size_t i = 0; i < count && i < s.running.size(); ++i) {
        const CorePtr core = s.running[i];
        if (Gone(core)) continue;
        if (aComplete)
            Guarded(*core, [](TweenDetail::TweenCore& c, double) { c.Complete(); }, 0.0);
        else
            core->Kill();
    }
}

int Tweens::ActiveCount() {
    const auto& s = S();
    int n = 0;
    for (const auto& list : {&s.running, &s.added})
        for (const auto& core : *list)
            if (!Gone(core)) ++n;
    return n;
}

void Tweens::Reset() {
    auto& s = S();
    TweenState old;
    std::swap(old, s);
    s.walking = old.walking; // a reset from a callback: the walk under way still unwinds here
    s.generation = old.generation + 1;
    for (const auto& list : {&old.running, &old.added})
        for (const auto& core : *list) core->Kill();
    for (auto* list : {&old.running, &old.added}) {
        for (auto& core : *list) {
            if (s.walking > 0)
                s.added.push_back(std::move(core)); // released when the walk under way settles
            else if (!core->nested)
                core->ReleaseCallbacks();
        }
    }
}

} // namespace Platform
