#pragma once
// Runs: routines the player loop steps once per frame, written as C++20 coroutines.
//
//   Platform::Run Blink() {                       // a member function of a Behaviour
//       for (;;) { Toggle(); co_await Platform::WaitSeconds{0.5f}; }
//   }
//   _blink = StartRun(Blink());                   // first step runs inside this call
//
// Awaitables: NextFrame (resume next frame), WaitSeconds (scaled time, never before the next
// frame), WaitSecondsRealtime (real time, likewise), WaitWhile / WaitUntil (predicate checked at
// once, then once per frame), and another Run (runs it as a nested routine at once; the caller
// continues when it has finished).
//
// A run belongs to the Behaviour that started it: it ends when that component is destroyed or
// its object becomes inactive or is destroyed (disabling only the component does not end it).
// An exception escaping a step is logged as an error and ends the run.
//
// Lifetime hazard: a coroutine lambda's captures live in the lambda object, not in the coroutine,
// so never start a run from a capturing lambda temporary; use a member function or a lambda
// that takes what it needs as (by-value) parameters.
#include "Platform/Scene/RunPool.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace Platform {

class Object;
class Run;

namespace Detail {
enum class RunWait { Frame, Seconds, RealSeconds, While, Until };

// The scheduler's record of one started run (top-level coroutine plus its nested stack).
struct RunState {
    std::coroutine_handle<> top;     // owned: destroyed when the run ends
    std::coroutine_handle<> current; // innermost coroutine to resume
    std::weak_ptr<Object> owner;     // the Behaviour that started it
    RunWait wait = RunWait::Frame;
    double resumeAt = 0.0;
    std::function<bool()> predicate;
    std::int64_t lastStepFrame = 0;
    bool finished = false;
    bool executing = false;
    bool stopRequested = false;

    void WaitFrame();
    void WaitSeconds(double aSeconds);
    void WaitRealSeconds(double aSeconds);
    void WaitPredicate(RunWait aKind, std::function<bool()> aPredicate);
};
} // namespace Detail

class Run {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle aHandle) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Detail::RunState* state = nullptr;     // set when started or awaited
        std::coroutine_handle<> continuation;  // the awaiting parent, if nested
        std::exception_ptr exception;

        // Frames come from the run pool: a steady game starts and ends runs without allocating.
        static void* operator new(std::size_t aSize) { return Detail::RunPool::Allocate(aSize); }
        static void operator delete(void* aFrame, std::size_t aSize) noexcept { Detail::RunPool::Free(aFrame, aSize); }

        Run get_return_object() { return Run(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }
    };

    Run() = default;
    Run(Run&& aOther) noexcept : _handle(std::exchange(aOther._handle, {})) {}
    Run& operator=(Run&& aOther) noexcept;
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;
    ~Run();

    bool IsValid() const { return static_cast<bool>(_handle); }
    // Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle Release() { return std::exchange(_handle, {}); }

    // Awaiting a Run from another Run: nested, first step at once.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    std::coroutine_handle<> await_suspend(Handle aParent) noexcept;
    void await_resume() const;

private:
    explicit Run(Handle aHandle) : _handle(aHandle) {}
    Handle _handle;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Run::Handle aHandle) const noexcept { aHandle.promise().state->WaitFrame(); }
    void await_resume() const noexcept {}
};

// Scaled game time; resumes in the first later frame whose Time::time() reaches the target.
struct WaitSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Run::Handle aHandle) const noexcept { aHandle.promise().state->WaitSeconds(seconds); }
    void await_resume() const noexcept {}
};

// Real time (Time::realtimeSinceStartup), unaffected by the time scale.
struct WaitSecondsRealtime {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Run::Handle aHandle) const noexcept { aHandle.promise().state->WaitRealSeconds(seconds); }
    void await_resume() const noexcept {}
};

// Waits while the predicate holds (checked now, then once per frame after Update).
struct WaitWhile {
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate || !predicate(); }
    void await_suspend(Run::Handle aHandle) { aHandle.promise().state->WaitPredicate(Detail::RunWait::While, std::move(predicate)); }
    void await_resume() const noexcept {}
};

// Waits until the predicate holds (checked now, then once per frame after Update).
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate || predicate(); }
    void await_suspend(Run::Handle aHandle) { aHandle.promise().state->WaitPredicate(Detail::RunWait::Until, std::move(predicate)); }
    void await_resume() const noexcept {}
};

// What StartRun returns: observes the run without owning it.
class RunHandle {
public:
    RunHandle() = default;
    explicit RunHandle(std::weak_ptr<Detail::RunState> aState) : _state(std::move(aState)) {}
    bool IsRunning() const;
    // Ends the run (if it is executing right now, at its next suspension).
    void Stop();
    explicit operator bool() const { return IsRunning(); }

private:
    std::weak_ptr<Detail::RunState> _state;
};

// The per-frame stepping of all runs; the player loop drives it.
class RunScheduler {
public:
    // Takes the run without stepping it (the owner files the state first, so the first step
    // can already stop it).
    static std::shared_ptr<Detail::RunState> Prepare(Run aRun, const std::shared_ptr<Object>& aOwner);
    // Runs the first step at once and keeps the run if it is not finished.
    static void Begin(const std::shared_ptr<Detail::RunState>& aState);
    static void Stop(Detail::RunState& aState);
    // Resumes every run whose wait is over (each at most once per frame).
    static void StepAll();
    static std::size_t ActiveCount();
    static void Reset();
};

} // namespace Platform
