/*
 * Moves a tween along its timeline and turns each position into an eased value. Advance and
 * Complete choose a from and to time; Seek subtracts the delay, runs Startup once the wait is over
 * and lets SeekBody find the pass and progress for Apply. Crossing the end sets completed but not
 * killed, while Complete and LoseTarget go on to End. Since callbacks can end the tween, killed is
 * tested again after steps that may run them.
 */
#include "Platform/Tween/TweenCore.h"

#include "Platform/Log/Debug.h"
#include "Platform/Math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

namespace Platform::TweenDetail {

TweenCore::~TweenCore() = default;

double TweenCore::BodyDuration() const {
    if (IsInfinite()) return std::numeric_limits<double>::infinity();
    return duration * static_cast<double>(std::max(loops, 1));
}

float TweenCore::EasedAt(float aT) const {
    if (customEase) return customEase(Mathf::Clamp01(aT));
    return Easing::Evaluate(ease, aT);
}

void TweenCore::Seek(double aFrom, double aTo) {
    if (killed) return;
    position = aTo;
    seeked = true;
    if (!TargetAlive()) {
        LoseTarget();
        return;
    }
    const double bodyTo = aTo - delay;
    if (!started) {
        // Still waiting; position is already stored, so the next Advance counts on from here.
        if (bodyTo < 0.0) return;
        started = true;
        if (!Startup()) {
            LoseTarget();
            return;
        }
    }
    const double bodyFrom = aFrom - delay;
    const double full = BodyDuration();
    {
        // Clears the flag even if SeekBody throws. It closes before FireCompletion, so Complete
        // called from the tween's own completion is not deferred.
        struct SeekingScope {
            bool& flag;
            explicit SeekingScope(bool& aFlag) : flag(aFlag) { flag = true; }
            ~SeekingScope() { flag = false; }
        } scope(_seeking);
        SeekBody(bodyFrom, bodyTo);
    }
    if (killed) return;
    // Fires only on the move that crosses the end. With delay 1 and a body of 2, moving from 2.9
    // to 3.1 fires; 3.1 to 3.3 does not.
    if (aTo >= aFrom && bodyFrom < full && bodyTo >= full) FireCompletion();
    if (_completeRequested && !killed) {
        _completeRequested = false;
        Complete();
    }
}

void TweenCore::SeekBody(double aFrom, double aTo) {
    (void)aFrom;
    const double full = BodyDuration();
    const double p = std::clamp(aTo, 0.0, full);
    if (duration <= 0.0) {
        Apply(EasedAt(1.0f), 0.0f);
        return;
    }
    double pass = std::floor(p / duration);
    double local = p - pass * duration;
    // With duration 2 and p = 4, floor gives pass 2 at local 0; this turns it into pass 1 at local
    // 2.
    if (p > 0.0 && local <= 0.0) {
        // A pass boundary belongs to the pass that ends there (the end value shows).
        pass -= 1.0;
        local = duration;
    }
    float t = static_cast<float>(local / duration);
    if (loopType == LoopType::Yoyo && std::fmod(pass, 2.0) == 1.0) t = 1.0f - t;
    const float increments = loopType == LoopType::Incremental ? static_cast<float>(pass) : 0.0f;
    Apply(EasedAt(t), increments);
}

void TweenCore::Advance(double aDelta) {
    if (killed) return;
    // The first move comes from before time 0; from 0 itself, a zero-length tween would never
    // cross its end.
    const double from = seeked ? position : kBeforeStart;
    const double to = (seeked ? position : 0.0) + std::max(0.0, aDelta);
    Seek(from, to);
}

void TweenCore::Complete() {
    if (killed) return;
    if (_seeking) {
        // Asked from a callback fired by this very seek (a sequence's child): finish that seek
        // first, then jump.
        _completeRequested = true;
        return;
    }
    if (!completed) {
        double target = FullDuration();
        if (IsInfinite()) {
            // Endless loops end with the pass under way.
            const double body = std::max(0.0, position - delay);
            // With delay 1, duration 2 and position 6, the body time is 5, so 3 passes count and
            // the target is 7.
            const double passes = duration > 0.0 ? std::max(1.0, std::ceil(body / duration)) : 1.0;
            target = delay + passes * duration;
        }
        const double from = seeked ? position : kBeforeStart;
        // The maximum keeps the jump from going backwards when position is already past the
        // target.
        Seek(from, std::max(target, seeked ? position : 0.0));
        if (killed) return;
        // An endless body has no end to cross, so Seek did not fire.
        if (!completed) FireCompletion();
        if (killed) return;
    }
    End();
}

void TweenCore::End() { killed = true; }

void TweenCore::ReleaseCallbacks() {
    onComplete.reset();
    customEase = nullptr;
    link.Reset();
}

void TweenCore::LoseTarget() {
    // Tells a parent sequence that this child ended through a lost target, so that it ends too.
    targetLost = true;
    End();
}

void TweenCore::FireCompletion() {
    // Set before the callbacks, so a Complete call from inside them skips to End instead of firing
    // again.
    completed = true;
    OnReachedEnd();
    if (killed) return;
    Invoke(onComplete);
}

void TweenCore::Invoke(const std::shared_ptr<Action>& aAction) {
    if (!aAction || !*aAction) return;
    const std::shared_ptr<Action> running = aAction; // survives a replacement from inside
    // A throwing callback is logged and stopped here, so the update that called it carries on.
    try {
        (*running)();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Exception in a tween callback: ") + e.what());
    } catch (...) {
        Debug::LogError("Unknown exception in a tween callback.");
    }
}

} // namespace Platform::TweenDetail
