#pragma once
// An action that runs once after a delay, counted down by the delayed-call scenario.
// DelayedCall<> is the plain form (an action without arguments); DelayedCall<T1> up to
// DelayedCall<T1,T2,T3,T4> each derive from the form with one argument fewer and carry their
// own action and the stored arguments, passed in order when the call fires.
#include <functional>
#include <memory>
#include <utility>

namespace Hivekit::Core {

template <class... Ts>
class DelayedCall;

using DelayedCallPtr = std::shared_ptr<DelayedCall<>>;

template <>
class DelayedCall<> : public std::enable_shared_from_this<DelayedCall<>> {
public:
    DelayedCall() = default;
    virtual ~DelayedCall() = default;
    DelayedCall(const DelayedCall&) = delete;
    DelayedCall& operator=(const DelayedCall&) = delete;

    // Counts the delay down by aDeltaTime; once it is 0 or less the action runs (once: it is
    // cleared as it runs). Returns true when the call is due, so the scenario drops it.
    virtual bool Update(float aDeltaTime);
    // Takes the call out of the delayed-call scenario (deferred while that scenario counts
    // down). Killing a call that has fired or was killed already changes nothing.
    void Kill();
    // True: count unscaled frame time from the next step on; false: scaled time (the default).
    void SetUpdate(bool aIsUnscaledTime) { isUnscaledTime = aIsUnscaledTime; }
    void SetProcess(std::function<void()> aProcess) { _process = std::move(aProcess); }

    float delay = 0.0f;          // seconds still to wait
    bool isUnscaledTime = false; // count unscaled instead of scaled frame time

protected:
    // Runs a due action at most once and clears it. The action is moved out first, so it is
    // cleared even when it throws and its closure stays alive while it runs even if it replaces
    // this call's process; whatever it sets as the new process is cleared after it.
    template <class F, class... Args>
    static void Fire(F& aProcess, Args&... aArgs) {
        if (!aProcess) return;
        auto process = std::move(aProcess);
        aProcess = nullptr;
        process(aArgs...);
        aProcess = nullptr;
    }

    std::function<void()> _process;
};

template <class T1>
class DelayedCall<T1> : public DelayedCall<> {
public:
    bool Update(float aDeltaTime) override {
        delay -= aDeltaTime;
        if (delay <= 0.0f) Fire(_process, _arg1);
        return delay <= 0.0f;
    }
    void SetProcess(std::function<void(T1)> aProcess) { _process = std::move(aProcess); }
    void SetArgumens(T1 aArg1) { _arg1 = std::move(aArg1); }

protected:
    std::function<void(T1)> _process;
    T1 _arg1{};
};

template <class T1, class T2>
class DelayedCall<T1, T2> : public DelayedCall<T1> {
public:
    bool Update(float aDeltaTime) override {
        this->delay -= aDeltaTime;
        if (this->delay <= 0.0f) DelayedCall<>::Fire(_process, this->_arg1, _arg2);
        return this->delay <= 0.0f;
    }
    void SetProcess(std::function<void(T1, T2)> aProcess) { _process = std::move(aProcess); }
    void SetArgumens(T1 aArg1, T2 aArg2) {
        this->_arg1 = std::move(aArg1);
        _arg2 = std::move(aArg2);
    }

protected:
    std::function<void(T1, T2)> _process;
    T2 _arg2{};
};

template <class T1, class T2, class T3>
class DelayedCall<T1, T2, T3> : public DelayedCall<T1, T2> {
public:
    bool Update(float aDeltaTime) override {
        this->delay -= aDeltaTime;
        if (this->delay <= 0.0f) DelayedCall<>::Fire(_process, this->_arg1, this->_arg2, _arg3);
        return this->delay <= 0.0f;
    }
    void SetProcess(std::function<void(T1, T2, T3)> aProcess) { _process = std::move(aProcess); }
    void SetArgumens(T1 aArg1, T2 aArg2, T3 aArg3) {
        this->_arg1 = std::move(aArg1);
        this->_arg2 = std::move(aArg2);
        _arg3 = std::move(aArg3);
    }

protected:
    std::function<void(T1, T2, T3)> _process;
    T3 _arg3{};
};

template <class T1, class T2, class T3, class T4>
class DelayedCall<T1, T2, T3, T4> : public DelayedCall<T1, T2, T3> {
public:
    bool Update(float aDeltaTime) override {
        this->delay -= aDeltaTime;
        if (this->delay <= 0.0f) DelayedCall<>::Fire(_process, this->_arg1, this->_arg2, this->_arg3, _arg4);
        return this->delay <= 0.0f;
    }
    void SetProcess(std::function<void(T1, T2, T3, T4)> aProcess) { _process = std::move(aProcess); }
    void SetArgumens(T1 aArg1, T2 aArg2, T3 aArg3, T4 aArg4) {
        this->_arg1 = std::move(aArg1);
        this->_arg2 = std::move(aArg2);
        this->_arg3 = std::move(aArg3);
        _arg4 = std::move(aArg4);
    }

protected:
    std::function<void(T1, T2, T3, T4)> _process;
    T4 _arg4{};
};

} // namespace Hivekit::Core
