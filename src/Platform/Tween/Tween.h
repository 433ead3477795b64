#pragma once
// Tween: the handle to one running tween (a move, a fade, a delayed call, a sequence).
//
// Handles share ownership of the tween's state, so a handle stays safe to keep, test and kill
// after the tween has ended: it then reads inactive and Kill does nothing. A handle never comes
// to point at another tween. An empty handle (default-made) reads inactive too; `if (t)` asks
// only whether the handle is set, `t.IsActive()` whether the tween still runs.
//
// Settings chain and take effect when made before the tween starts, i.e. in the frame it was
// created, as usual: TweenMove(t, p, 1).SetEase(Ease::Linear).OnComplete([] { ... });
//
// Lifetime: the Tweens manager keeps every running tween; a tween ends by itself when complete
// (auto-kill) and dies silently, without completion, when its target object is destroyed.
#include "Platform/Core/Object.h"
#include "Platform/Tween/Ease.h"
#include "Platform/Tween/TweenOptions.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

namespace Platform {

class AnimationCurve;

namespace TweenDetail {
class TweenCore;
}

class Tween {
public:
    Tween() = default;
    Tween(std::nullptr_t) {}
    explicit Tween(std::shared_ptr<TweenDetail::TweenCore> aCore) : _core(std::move(aCore)) {}

    // Set (not empty); says nothing about whether the tween still runs.
    explicit operator bool() const { return _core != nullptr; }
    friend bool operator==(const Tween& aA, const Tween& aB) { return aA._core == aB._core; }
    bool operator==(std::nullptr_t) const { return _core == nullptr; }

    // Not yet ended (waiting in its delay counts as active).
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    // Reached its end (its completion ran or is running).
    bool IsComplete() const;

    // Seconds of one pass (aIncludeLoops false) or of all passes without the delay; infinite
    // for endless loops.
    float Duration(bool aIncludeLoops = true) const;
    // Seconds since creation, delay included (as far as the tween has been moved).
    float Elapsed() const;

    // Ends the tween. false: the value stays where it is and no completion runs. true: the value
    // jumps to the end (the end of the running pass for endless loops) and the completion runs.
    // Safe from inside any tween callback, also on the tween being updated.
    void Kill(bool aComplete = false);
    void Pause();
    void Play();

    // The completion callback, run once after the final value is applied; replaces an earlier one.
    Tween& OnComplete(std::function<void()> aCallback);
    Tween& SetEase(Ease aEase);
    // A custom ease (e.g. a curve): called with 0..1, returns the progress.
    Tween& SetEase(EaseFunction aEase);
    // A curve as the ease (copied): progress t reads the curve at t * (time of its last key), so
    // a curve drawn over 0..1 maps directly.
    Tween& SetEase(const AnimationCurve& aCurve);
    // Seconds to wait before starting; start values are captured when the wait is over.
    Tween& SetDelay(float aSeconds);
    // aLoops passes in all; -1 (any negative) loops forever; 0 counts as 1.
    Tween& SetLoops(int aLoops, LoopType aLoopType = LoopType::Restart);
    // The end value is an offset from the start value captured when the tween starts.
    Tween& SetRelative(bool aRelative = true);
    // true: unscaled frame time (ignores Time::timeScale()); false (default): scaled time.
    Tween& SetUpdate(bool aIgnoreTimeScale);
    // The tween dies silently (no completion) once aObject is destroyed.
    Tween& SetLink(const Ref<Object>& aObject);

    // --- For the platform's own factories. ---
    const std::shared_ptr<TweenDetail::TweenCore>& Core() const { return _core; }

protected:
    std::shared_ptr<TweenDetail::TweenCore> _core;
};

} // namespace Platform
