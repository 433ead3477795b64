#pragma once
// Tweens: the tween manager and the generic tween factories.
//
// The tweening platform lives in namespace Platform: Tween (handle, Tween.h), Sequence
// (Sequence.h), the transform factories TweenMove... (TransformTweens.h), Ease and kDefaultEase
// (Ease.h), LoopType and RotateMode (TweenOptions.h). Platform::TweenDetail is internal.
//
// Every running tween is kept here and moved once per frame, in creation order, by a player-loop
// hook in the AfterUpdate phase (after the behaviours' Update and the runs, before LateUpdate),
// with Time::deltaTime(), or Time::unscaledDeltaTime() for tweens set to SetUpdate(true). A tween
// made during a frame's tween update (from a callback) is first moved in the next frame. The hook
// is added on first use (again after a reset); a context's end kills every tween silently.
//
// The update allocates nothing in steady state: the running list is reused from frame to frame.
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/ValueTweenCore.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace Platform {

class Tweens {
public:
    // A tween of any value reached through aGetter and aSetter: float, Vector2/3/4, Color (e.g. an
    // image's colour or a canvas group's alpha). The start value is read with aGetter when the
    // tween starts. Use SetLink to tie it to the object that owns the value.
    template <class T>
    static Tween To(std::type_identity_t<std::function<T()>> aGetter, std::type_identity_t<std::function<void(T)>> aSetter,
                    const T& aEndValue, float aDuration) {
        auto core = std::make_shared<TweenDetail::ValueTweenCore<T>>(std::move(aGetter), std::move(aSetter), aEndValue);
        core->duration = aDuration > 0.0f ? aDuration : 0.0f;
        return Internal::Register(std::move(core));
    }

    // Runs aCallback once after aDelay seconds of scaled time (unscaled with aIgnoreTimeScale), in
    // the first tween update at which that much time has passed. Kill() cancels it; its
    // OnComplete runs right after the callback.
    static Tween DelayedCall(float aDelay, std::function<void()> aCallback, bool aIgnoreTimeScale = false);

    // One update of every running tween by the given frame times (the hook passes Time's).
    static void Update(float aScaledDelta, float aUnscaledDelta);

    // Ends every running tween: silently, or (aComplete) jumping each to its end with completion.
    static void KillAll(bool aComplete = false);

    // Running top-level tweens (sequences count once, with their content).
    static int ActiveCount();

    // Kills everything without callbacks (as the end of the context does).
    static void Reset();

    // --- For the platform's own factories. ---
    struct Internal {
        // Starts managing aCore and returns its handle.
        static Tween Register(std::shared_ptr<TweenDetail::TweenCore> aCore);
    };
};

} // namespace Platform
