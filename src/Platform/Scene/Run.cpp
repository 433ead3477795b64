/*
 * Steps coroutine runs, at most once per frame each. Prepare wraps a coroutine in a RunState,
 * Begin gives it its first step at once, and StepAll later resumes the listed runs that Ready
 * reports as due. A step resumes the innermost coroutine, whose awaitables write wait, resumeAt or
 * predicate into the RunState for Ready to read in later frames. Once the top coroutine is done or
 * a stop was requested, the frames are destroyed and the state is marked finished; StepAll drops
 * it when its pass ends. The lists belong to the current Context.
 */
#include "Platform/Scene/Run.h"

#include "Platform/Core/Context.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Time.h"
#include "Platform/Log/Debug.h"

#include <string>
#include <vector>

namespace Platform {
namespace {
struct SchedulerState {
    std::vector<std::shared_ptr<Detail::RunState>> runs;
    std::vector<std::shared_ptr<Detail::RunState>> added; // started during a pass
    // Depth of StepAll calls in progress; while it is above zero, runs must neither grow nor
    // shrink.
    int stepping = 0;

    SchedulerState() = default;
    SchedulerState(const SchedulerState&) = delete;
    SchedulerState& operator=(const SchedulerState&) = delete;
    // Ends every run: its coroutine frames are destroyed with the context.
    ~SchedulerState();
};
SchedulerState& S() { return Context::Current().Get<SchedulerState>(); }

// Clears the handles before destroy(), so a destructor in the frame that leads back here finds
// nothing to destroy twice. Dropping the predicate also releases what it captured.
void DestroyFrames(Detail::RunState& aState) {
    if (aState.top) {
        auto top = aState.top;
        aState.top = {};
        aState.current = {};
        top.destroy(); // nested runs are owned by their callers' frames and go with them
    }
    aState.predicate = nullptr;
    aState.owner.reset();
}

// Resumes the run once; logs what escaped; ends it if done, failed or stopped meanwhile.
void Step(Detail::RunState& aState) {
    if (aState.finished || !aState.current) return;
    auto owner = aState.owner.lock(); // keeps the owning component alive through the step
    aState.lastStepFrame = Time::frameCount();
    // Next frame is the default; an awaitable reached during resume() overwrites it.
    aState.wait = Detail::RunWait::Frame;
    aState.executing = true;
    aState.current.resume();
    aState.executing = false;
    // The stored handle is type-erased; Prepare takes only a Run, so its promise type is known.
    // Errors of nested runs arrive here only if no awaiting parent caught them.
    auto top = Run::Handle::from_address(aState.top.address());
    if (top.done()) {
        if (auto error = top.promise().exception) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Debug::LogError(std::string("Exception in a run of ") + (owner ? owner->ToString() : "a destroyed object") +
                                    ": " + e.what(),
                                owner.get());
            } catch (...) {
                Debug::LogError(std::string("Unknown exception in a run of ") +
                                    (owner ? owner->ToString() : "a destroyed object"),
                                owner.get());
            }
        }
        aState.finished = true;
    }
    // A Stop made during the step only left a request, because a coroutine may be destroyed only
    // while suspended. It is suspended now, so the frames can go.
    if (aState.stopRequested) aState.finished = true;
    if (aState.finished) DestroyFrames(aState);
}

bool Ready(Detail::RunState& aState) {
    if (aState.finished || aState.stopRequested) return false;
    // A run stepped in frame 10 is due in frame 11 at the earliest, even after a wait of 0
    // seconds.
    if (Time::frameCount() <= aState.lastStepFrame) return false; // at most one step per frame
    switch (aState.wait) {
    case Detail::RunWait::Frame:
        return true;
    case Detail::RunWait::Seconds:
        return Time::time() >= aState.resumeAt;
    case Detail::RunWait::RealSeconds:
        return Time::realtimeSinceStartup() >= aState.resumeAt;
    case Detail::RunWait::While:
        return !aState.predicate || !aState.predicate();
    case Detail::RunWait::Until:
        return !aState.predicate || aState.predicate();
    }
    return true;
}
} // namespace

namespace Detail {
void RunState::WaitFrame() { wait = RunWait::Frame; }
// Stores an absolute target: waiting 0.5 at time 2.0 gives 2.5, so with frames at 2.4 and 2.6 the
// run resumes at 2.6.
void RunState::WaitSeconds(double aSeconds) {
    wait = RunWait::Seconds;
    resumeAt = Time::time() + aSeconds;
}
void RunState::WaitRealSeconds(double aSeconds) {
    wait = RunWait::RealSeconds;
    resumeAt = Time::realtimeSinceStartup() + aSeconds;
}
void RunState::WaitPredicate(RunWait aKind, std::function<bool()> aPredicate) {
    wait = aKind;
    predicate = std::move(aPredicate);
}
} // namespace Detail

// A finished nested run makes its parent current again and continues it within the same step. A
// top-level run has no continuation; the no-op handle returns control to Step.
std::coroutine_handle<> Run::FinalAwaiter::await_suspend(Handle aHandle) noexcept {
    auto& promise = aHandle.promise();
    if (promise.continuation) {
        promise.state->current = promise.continuation;
        return promise.continuation;
    }
    return std::noop_coroutine();
}

Run& Run::operator=(Run&& aOther) noexcept {
    if (this != &aOther) {
        if (_handle) _handle.destroy();
        _handle = std::exchange(aOther._handle, {});
    }
    return *this;
}

Run::~Run() {
    if (_handle) _handle.destroy();
}

// The nested run shares its parent's RunState, so its own waits reach the scheduler and the next
// step resumes it instead of the parent.
std::coroutine_handle<> Run::await_suspend(Handle aParent) noexcept {
    auto& child = _handle.promise();
    child.state = aParent.promise().state;
    child.continuation = aParent;
    child.state->current = _handle;
    return _handle; // the nested run's first step runs now
}

// Rethrows the nested run's error inside the parent, which can catch it like one from an ordinary
// call.
void Run::await_resume() const {
    if (_handle && _handle.promise().exception) std::rethrow_exception(_handle.promise().exception);
}

// The weak pointer is empty once the state has been freed. A requested stop counts as ended, even
// while the last step is still executing.
bool RunHandle::IsRunning() const {
    auto state = _state.lock();
    return state && !state->finished && !state->stopRequested;
}

void RunHandle::Stop() {
    if (auto state = _state.lock()) RunScheduler::Stop(*state);
}

// An empty Run gives nullptr, which Begin ignores. The promise gets a plain pointer to the state,
// through which the awaitables record their waits.
std::shared_ptr<Detail::RunState> RunScheduler::Prepare(Run aRun, const std::shared_ptr<Object>& aOwner) {
    auto handle = aRun.Release();
    if (!handle) return nullptr;
    // From the run pool, like the frames: the state block is reused once the run is forgotten.
    auto state = std::allocate_shared<Detail::RunState>(Detail::RunPoolAllocator<Detail::RunState>{});
    state->top = handle;
    state->current = handle;
    state->owner = aOwner;
    handle.promise().state = state.get();
    return state;
}

void RunScheduler::Begin(const std::shared_ptr<Detail::RunState>& aState) {
    if (!aState || aState->finished) return;
    // The first step happens now; a NextFrame inside it resumes next frame, not later this one.
    Step(*aState);
    if (aState->finished) return;
    auto& s = S();
    // During a pass the run goes to added, and StepAll moves it over afterwards. A run that ended
    // in its first step is never listed.
    if (s.stepping > 0)
        s.added.push_back(aState);
    else
        s.runs.push_back(aState);
}

// The state stays listed after this; StepAll erases it at the end of its next pass.
void RunScheduler::Stop(Detail::RunState& aState) {
    if (aState.finished) return;
    aState.stopRequested = true;
    if (aState.executing) return; // ends when its current step returns
    aState.finished = true;
    DestroyFrames(aState);
}

void RunScheduler::StepAll() {
    auto& s = S();
    ++s.stepping;
    const std::size_t count = s.runs.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<Detail::RunState> state = s.runs[i];
        if (Ready(*state)) Step(*state);
    }
    --s.stepping;
    // Only the outermost pass tidies the lists, so the indexes of an enclosing pass stay valid.
    if (s.stepping == 0) {
        std::erase_if(s.runs, [](const auto& r) { return r->finished; });
        if (!s.added.empty()) {
            for (auto& r : s.added) {
                if (!r->finished) s.runs.push_back(std::move(r));
            }
            s.added.clear();
        }
    }
}

// Stopped runs can linger in either list until a pass ends, so finished ones are skipped.
std::size_t RunScheduler::ActiveCount() {
    auto& s = S();
    std::size_t n = 0;
    for (const auto& r : s.runs) n += r->finished ? 0 : 1;
    for (const auto& r : s.added) n += r->finished ? 0 : 1;
    return n;
}

SchedulerState::~SchedulerState() {
    // Moved out first: a frame's destructors may start or stop runs, which then reach a fresh state.
    auto ending = std::move(runs);
    auto endingAdded = std::move(added);
    for (auto* list : {&ending, &endingAdded}) {
        for (auto& r : *list) {
            // Set before the frames go, so a Stop from one of their destructors returns at once.
            r->finished = true;
            DestroyFrames(*r);
        }
    }
}

} // namespace Platform
