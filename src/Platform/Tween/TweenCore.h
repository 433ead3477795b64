#pragma once
// Internal: the state behind a Tween handle. Game code uses Tween, Sequence and Tweens instead.
//
// A core has a playhead measured in seconds from its creation, delay included. Seek(from, to)
// moves the playhead and applies what lies on the way: the start values are captured the first
// time the playhead reaches the end of the delay ("from where it stands"), the value at `to` is
// applied, and crossing the end while moving forward fires the completion (after the final value
// is set). A negative `from` means "before the start", so things placed at time 0 are crossed.
// Root cores are advanced by the Tweens manager; cores inside a sequence are moved by it.
#include "Platform/Core/Object.h"
#include "Platform/Tween/Ease.h"
#include "Platform/Tween/TweenOptions.h"

#include <functional>
#include <memory>

namespace Platform::TweenDetail {

inline constexpr double kBeforeStart = -1.0;

using Action = std::function<void()>;

class TweenCore {
public:
    TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    virtual ~TweenCore();

    // --- Settings (read when the playhead reaches them; most matter only before the start). ---
    double duration = 0.0; // one pass, without delay or loops
    float delay = 0.0f;
    int loops = 1; // < 0: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    EaseFunction customEase; // wins over `ease` when set
    bool relative = false;
    bool ignoreTimeScale = false;
    bool paused = false;
    Ref<Object> link; // when set and destroyed, the tween dies silently
    std::shared_ptr<Action> onComplete; // shared so a callback may replace itself while running

    // --- State. ---
    double position = 0.0; // the playhead after the latest seek
    bool seeked = false;   // moved at least once (a sequence is locked from then on)
    bool started = false;  // start values captured
    bool completed = false;
    bool killed = false;     // ended: completed, killed or its target lost
    bool targetLost = false; // ended because a target was destroyed
    bool nested = false;     // owned by a sequence

    bool IsInfinite() const { return loops < 0; }
    // All passes, without the delay; infinite for endless loops.
    double BodyDuration() const;
    double FullDuration() const { return delay + BodyDuration(); }
    float EasedAt(float aT) const;

    void Seek(double aFrom, double aTo);
    // Root cores: one step of aDelta seconds.
    void Advance(double aDelta);
    // Jumps to the end (the end of the running pass for endless loops), completes and ends.
    void Complete();
    // Ends without completion; the values stay where they are.
    void Kill() { End(); }
    virtual void End();
    // Drops the callbacks, getters, setters and targets of an ended tween, so a callback that
    // holds its own tween's handle leaves no cycle behind. Called once the tween has left the
    // manager, never while one of them runs.
    virtual void ReleaseCallbacks();

protected:
    // Captures start values; false when the target is gone.
    virtual bool Startup() { return true; }
    // Applies the value at body time aTo (0 = end of the delay); aFrom < 0 means before start.
    virtual void SeekBody(double aFrom, double aTo);
    // Applies eased progress plus the passes already completed (Incremental loops).
    virtual void Apply(float aEased, float aIncrements) {
        (void)aEased;
        (void)aIncrements;
    }
    // Runs right before the completion callback (the action of a delayed call).
    virtual void OnReachedEnd() {}
    virtual bool TargetAlive() const { return link.IsEmpty() || link.IsAlive(); }
    // Ends silently because a target was destroyed.
    void LoseTarget();
    // Runs a user callback; an exception is logged and does not stop the other tweens.
    static void Invoke(const std::shared_ptr<Action>& aAction);

private:
    void FireCompletion();

    bool _seeking = false;
    bool _completeRequested = false;
};

// A callback at one moment (a delayed call, a sequence's callback): zero length, fires when the
// playhead reaches its delay.
class CallbackCore final : public TweenCore {
public:
    explicit CallbackCore(Action aAction) : _action(std::make_shared<Action>(std::move(aAction))) {}

    void ReleaseCallbacks() override {
        TweenCore::ReleaseCallbacks();
        _action.reset();
    }

protected:
    void OnReachedEnd() override { Invoke(_action); }

private:
    std::shared_ptr<Action> _action;
};

} // namespace Platform::TweenDetail
