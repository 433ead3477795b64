#pragma once
// Sequence: a tween made of tweens placed on one timeline.
//
//   Sequence s = Sequence::Create();
//   s.Append(TweenScale(t, 1.12f, 0.1f)).Append(TweenScale(t, 1.0f, 0.1f)).OnComplete([] { ... });
//
// - Append places a tween at the end of the timeline; Join at the start of the most recently
//   placed tween (so they run in parallel); Insert at a given time. AppendInterval lengthens the
//   timeline; AppendCallback / InsertCallback run an action when the playhead reaches it.
// - A placed tween belongs to the sequence: it is no longer updated on its own, its own delay
//   counts from its place, its start value is captured when the timeline reaches it, and its
//   completion runs when the timeline passes its end. Its own pause and time-scale setting give
//   way to the sequence's. Endless loops inside are cut to one pass.
// - The content is fixed once the sequence has been updated (or completed); later additions are
//   refused with a warning, as are tweens that already run on their own, ended or sit elsewhere.
// - The sequence's own ease shapes the timeline and is Linear unless set.
// - A destroyed target of any tween inside ends the whole sequence silently.
// - Loops: Restart and Yoyo (Incremental plays as Restart). On a restart, tweens not yet reached
//   keep their values until the timeline reaches them again.
#include "Platform/Tween/Tween.h"

#include <functional>
#include <utility>

namespace Platform {

namespace TweenDetail {
class SequenceCore;
}

class Sequence : public Tween {
public:
    Sequence() = default;
    // A new, empty sequence, updated from the next tween update on.
    static Sequence Create();

    Sequence& Append(const Tween& aTween);
    Sequence& Join(const Tween& aTween);
    Sequence& Insert(float aAtSeconds, const Tween& aTween);
    Sequence& AppendInterval(float aSeconds);
    Sequence& AppendCallback(std::function<void()> aCallback);
    Sequence& InsertCallback(float aAtSeconds, std::function<void()> aCallback);

    // The settings of Tween, returning the sequence for chaining.
    Sequence& OnComplete(std::function<void()> aCallback) {
        Tween::OnComplete(std::move(aCallback));
        return *this;
    }
    Sequence& SetEase(Ease aEase) {
        Tween::SetEase(aEase);
        return *this;
    }
    Sequence& SetEase(EaseFunction aEase) {
        Tween::SetEase(std::move(aEase));
        return *this;
    }
    Sequence& SetEase(const AnimationCurve& aCurve) {
        Tween::SetEase(aCurve);
        return *this;
    }
    Sequence& SetDelay(float aSeconds) {
        Tween::SetDelay(aSeconds);
        return *this;
    }
    Sequence& SetLoops(int aLoops, LoopType aLoopType = LoopType::Restart) {
        Tween::SetLoops(aLoops, aLoopType);
        return *this;
    }
    Sequence& SetUpdate(bool aIgnoreTimeScale) {
        Tween::SetUpdate(aIgnoreTimeScale);
        return *this;
    }
    Sequence& SetLink(const Ref<Object>& aObject) {
        Tween::SetLink(aObject);
        return *this;
    }

private:
    explicit Sequence(std::shared_ptr<TweenDetail::TweenCore> aCore) : Tween(std::move(aCore)) {}
    // Null (after a warning) when the content may no longer change.
    TweenDetail::SequenceCore* Editable();
    bool Place(double aAt, const Tween& aTween);
};

} // namespace Platform
